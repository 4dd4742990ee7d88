#include "workbook/workbook_archive.h"

#include <zip.h>
#include <zlib.h>

#include <cerrno>
#include <new>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace failing_students {

namespace {

// No spreadsheet's XML inflates near these: past them an entry is a
// decompression bomb. The whole archive is bounded too, each part counted
// as often as it is read: one large part may serve as every part.
constexpr std::uint64_t largest_ratio = 1000;
constexpr std::uint64_t largest_entry = std::uint64_t{4} << 30;
constexpr std::uint64_t largest_inflated = std::uint64_t{1} << 30;

std::string zip_reason(zip_error_t* error) { return zip_error_strerror(error); }

// What the system refused (memory, a descriptor, a read of the disk) is
// said as it is, and is no verdict on the archive.
void throw_if_not_the_archive(zip_error_t* error) {
  if (zip_error_code_zip(error) == ZIP_ER_MEMORY) throw std::bad_alloc();
  // zlib's own want of memory, which libzip passes on as zlib's error.
  if (zip_error_system_type(error) == ZIP_ET_ZLIB &&
      zip_error_code_system(error) == Z_MEM_ERROR)
    throw std::bad_alloc();
  if (zip_error_system_type(error) != ZIP_ET_SYS) return;
  switch (zip_error_code_zip(error)) {
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
    case ZIP_ER_CLOSE:
      if (zip_error_code_system(error) == 0) return;
      if (zip_error_code_system(error) == ENOMEM) throw std::bad_alloc();
      throw std::system_error(zip_error_code_system(error),
                              std::generic_category());
    default:
      return;
  }
}

}  // namespace

std::string shown_name(std::string_view name) {
  if (name.size() <= 100) return std::string(name);
  return std::string(name.substr(0, 100)) + "... (" +
         std::to_string(name.size()) + " bytes)";
}

struct Workbook_archive::Handle {
  zip_t* zip = nullptr;
  ~Handle() {
    if (zip != nullptr) zip_discard(zip);
  }
};

namespace {

// A zip_error_t, released however its scope is left.
struct Zip_error {
  zip_error_t error;
  Zip_error() { zip_error_init(&error); }
  ~Zip_error() { zip_error_fini(&error); }
  Zip_error(const Zip_error&) = delete;
  Zip_error& operator=(const Zip_error&) = delete;
};

// A part's name as the package compares it: without case, in ASCII.
std::string folded_name(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

}  // namespace

Workbook_archive::Workbook_archive(std::string data)
    : data_(std::move(data)), handle_(std::make_unique<Handle>()) {
  open([this](zip_error_t* error) {
    return zip_source_buffer_create(data_.data(), data_.size(), 0, error);
  });
}

Workbook_archive::Workbook_archive(const std::string& path, File)
    : handle_(std::make_unique<Handle>()) {
  // A file is read where it lies, so that the archive costs no memory.
  open([&path](zip_error_t* error) {
    return zip_source_file_create(path.c_str(), 0, -1, error);
  });
}

void Workbook_archive::open(
    const std::function<zip_source_t*(zip_error_t*)>& source_of) {
  // libzip says that an archive it could not read for want of memory is no
  // ZIP archive, or a damaged one: one that opens at the second try never
  // was, and only the second try's verdict is said.
  for (int attempt = 1;; ++attempt) {
    try {
      open_once(source_of);
      break;
    } catch (const Workbook_error&) {
      if (attempt == 2) throw;
    }
  }
  // An entry of two names would let the one read differ from the one a
  // spreadsheet program shows; the package's names are compared without
  // case, so two that differ only in case are one name too.
  const zip_int64_t entries = zip_get_num_entries(handle_->zip, 0);
  std::unordered_map<std::string, std::string_view> names;
  for (zip_int64_t i = 0; i < entries; ++i) {
    const char* name = zip_get_name(handle_->zip, static_cast<zip_uint64_t>(i),
                                    ZIP_FL_ENC_RAW);
    if (name == nullptr) continue;
    const auto [at, first] = names.try_emplace(folded_name(name), name);
    if (first) continue;
    const std::string shown = shown_name(name);
    if (at->second == name)
      throw Workbook_error("the archive holds two entries named '" + shown +
                           "'");
    throw Workbook_error(
        "the archive holds two entries whose names differ only in case ('" +
        shown + "')");
  }
}

void Workbook_archive::open_once(
    const std::function<zip_source_t*(zip_error_t*)>& source_of) {
  Zip_error error;
  zip_source_t* const source = source_of(&error.error);
  if (source == nullptr) {
    throw_if_not_the_archive(&error.error);
    throw Workbook_error("the archive cannot be opened (" +
                         zip_reason(&error.error) + ")");
  }
  handle_->zip =
      zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error.error);
  if (handle_->zip != nullptr) return;
  zip_source_free(source);
  throw_if_not_the_archive(&error.error);
  if (zip_error_code_zip(&error.error) == ZIP_ER_EXISTS)
    throw Workbook_error("the archive holds two entries of one name");
  throw Workbook_error("the archive is damaged or cut short (" +
                       zip_reason(&error.error) + ")");
}

Workbook_archive::~Workbook_archive() = default;

bool Workbook_archive::holds(std::string_view name) const {
  return zip_name_locate(handle_->zip, std::string(name).c_str(),
                         ZIP_FL_ENC_RAW) >= 0;
}

void Workbook_archive::read(
    std::string_view name,
    const std::function<void(std::string_view)>& take) const {
  const std::string path(name);
  const zip_int64_t index =
      zip_name_locate(handle_->zip, path.c_str(), ZIP_FL_ENC_RAW);
  const std::string entry = shown_name(name);
  if (index < 0)
    throw Workbook_error("the archive holds no part '" + entry + "'");
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(handle_->zip, static_cast<zip_uint64_t>(index), 0,
                     &stat) != 0 ||
      (stat.valid & ZIP_STAT_COMP_SIZE) == 0)
    throw Workbook_error("the part '" + entry + "' is damaged");
  zip_file_t* file =
      zip_fopen_index(handle_->zip, static_cast<zip_uint64_t>(index), 0);
  if (file == nullptr) throw_if_not_the_archive(zip_get_error(handle_->zip));
  if (file == nullptr)
    throw Workbook_error("the part '" + entry + "' cannot be read (" +
                         zip_reason(zip_get_error(handle_->zip)) + ")");
  struct Closer {
    zip_file_t* file;
    ~Closer() { zip_fclose(file); }
  } closer{file};
  // The stored sizes are the archive's word, which inflating checks.
  const std::uint64_t most =
      std::min(largest_entry,
               std::max<std::uint64_t>(stat.comp_size, 1) * largest_ratio);
  // On the heap: a stack that cannot grow under a tight limit of address
  // space would end the process where the heap says it is full.
  std::vector<char> buffer(std::size_t{1} << 16);
  std::uint64_t total = 0;
  for (;;) {
    const zip_int64_t got = zip_fread(file, buffer.data(), buffer.size());
    if (got < 0) throw_if_not_the_archive(zip_file_get_error(file));
    if (got < 0)
      throw Workbook_error("the part '" + entry + "' is damaged (" +
                           zip_reason(zip_file_get_error(file)) + ")");
    if (got == 0) break;
    total += static_cast<std::uint64_t>(got);
    if (total > most)
      throw Workbook_error("the part '" + entry +
                           "' inflates more than 1,000-fold or past 4 GiB, "
                           "as no workbook does");
    inflated_ += static_cast<std::uint64_t>(got);
    if (inflated_ > largest_inflated)
      throw Workbook_error(
          "the archive's parts inflate past 1 GiB, as no class's workbook "
          "does");
    take({buffer.data(), static_cast<std::size_t>(got)});
  }
}

std::string Workbook_archive::read_whole(std::string_view name,
                                         std::size_t limit) const {
  std::string text;
  read(name, [&](std::string_view piece) {
    if (text.size() + piece.size() > limit)
      throw Workbook_error("the part '" + shown_name(name) +
                           "' is larger than a workbook's");
    text += piece;
  });
  return text;
}

}  // namespace failing_students
