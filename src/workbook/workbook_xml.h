#ifndef FAILING_STUDENTS_WORKBOOK_XML_H
#define FAILING_STUDENTS_WORKBOOK_XML_H

#include <string>
#include <string_view>

#include "workbook/workbook_archive.h"

namespace failing_students {

// An element's attributes as the parser gives them: name and value in
// turn, each name its namespace's URI, a space and its local name (or the
// local name alone), ending at a null.
using Xml_attributes = const char* const*;

// The value of the attribute of a local name, whatever its namespace; null
// where there is none.
const char* attribute(Xml_attributes attributes, std::string_view local);

// The same, of a namespace's.
const char* attribute(Xml_attributes attributes, std::string_view ns,
                      std::string_view local);

// What a part's XML says, as it is parsed.
class Xml_handler {
 public:
  // An element begins; ns is its namespace's URI, empty where none.
  virtual void start(std::string_view ns, std::string_view local,
                     Xml_attributes attributes) = 0;
  virtual void end(std::string_view ns, std::string_view local) = 0;
  // Text, in pieces, between the tags.
  virtual void text(std::string_view piece) = 0;

 protected:
  ~Xml_handler() = default;
};

// Parses a part of the archive as it inflates. A document type declaration
// or an entity is an error, as no workbook holds one: nothing is expanded,
// and nothing outside the archive is read. Throws Workbook_error where the
// XML is not well formed, and rethrows what a handler throws.
void parse_part(const Workbook_archive& archive, std::string_view part,
                Xml_handler& handler);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_WORKBOOK_XML_H
