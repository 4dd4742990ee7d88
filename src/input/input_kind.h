#ifndef FAILING_STUDENTS_INPUT_KIND_H
#define FAILING_STUDENTS_INPUT_KIND_H

#include <streambuf>
#include <string>
#include <vector>

namespace failing_students {

// What an input is, by its first bytes: a ZIP archive (an .xlsx or .ods
// workbook, or another kind), an OLE2 compound file (an .xls workbook, or
// another kind), or text.
enum class Input_kind { text, zip_archive, ole2_file };

// Takes the first bytes of source while they may begin a ZIP archive or an
// OLE2 file, into taken, and tells which it is; ended says whether the
// source ended meanwhile, which is not asked again (one Ctrl-D ends typed
// input). It reads no byte past the first that tells text, so it waits at
// a terminal only while what is typed could begin an archive.
Input_kind identify_input(std::streambuf& source, std::string& taken,
                          bool& ended);

// A stream buffer that gives the bytes taken from a source, then, unless
// it has ended, the source's own, block by block as it gives them.
class Replay_buffer : public std::streambuf {
 public:
  Replay_buffer(std::string taken, std::streambuf& source, bool ended);

 protected:
  int_type underflow() override;
  std::streamsize showmanyc() override;

 private:
  std::string taken_;
  std::streambuf& source_;
  bool ended_;
  std::vector<char> buffer_;
};

}  // namespace failing_students

#endif  // FAILING_STUDENTS_INPUT_KIND_H
