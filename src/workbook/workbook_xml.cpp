#include "workbook/workbook_xml.h"

#include <expat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>

namespace failing_students {

namespace {

constexpr char namespace_separator = ' ';

// The longest token (a tag with its attributes, a comment) that a part may
// hold: a workbook's are a few hundred bytes.
constexpr std::uint64_t longest_token = std::uint64_t{1} << 20;

// Whether an allocation of the parser's failed since the parse of a part
// began: expat does not always say so, and may call the part malformed
// where it could not make room to read it.
thread_local bool parser_allocation_failed = false;

void* parser_malloc(std::size_t size) {
  void* p = std::malloc(size);
  if (p == nullptr) parser_allocation_failed = true;
  return p;
}

void* parser_realloc(void* p, std::size_t size) {
  void* q = std::realloc(p, size);
  if (q == nullptr && size != 0) parser_allocation_failed = true;
  return q;
}

constexpr XML_Memory_Handling_Suite parser_memory = {parser_malloc,
                                                     parser_realloc, std::free};

// A name as the parser gives it, split at its namespace.
struct Split_name {
  std::string_view ns;
  std::string_view local;
};

Split_name split_name(const char* name) {
  const std::string_view n(name);
  const auto at = n.rfind(namespace_separator);
  if (at == std::string_view::npos) return {{}, n};
  return {n.substr(0, at), n.substr(at + 1)};
}

// The parse of one part. A C library's frames would not unwind an
// exception, so a handler's is caught, the parser stopped, and it is
// thrown again once the parser has returned.
class Part_parse {
 public:
  Part_parse(std::string_view part, Xml_handler& handler)
      : part_(part),
        handler_(handler),
        parser_(XML_ParserCreate_MM(nullptr, &parser_memory,
                                    &namespace_separator)) {
    if (!parser_) throw std::bad_alloc();
    parser_allocation_failed = false;
    XML_SetUserData(parser_.get(), this);
    XML_SetElementHandler(parser_.get(), &Part_parse::on_start,
                          &Part_parse::on_end);
    XML_SetCharacterDataHandler(parser_.get(), &Part_parse::on_text);
    XML_SetStartDoctypeDeclHandler(parser_.get(), &Part_parse::on_doctype);
    XML_SetEntityDeclHandler(parser_.get(), &Part_parse::on_entity);
    XML_SetParamEntityParsing(parser_.get(), XML_PARAM_ENTITY_PARSING_NEVER);
  }

  void feed(std::string_view piece, bool last) {
    if (stopped_) return;
    const auto status =
        XML_Parse(parser_.get(), piece.data(), static_cast<int>(piece.size()),
                  last ? XML_TRUE : XML_FALSE);
    fed_ += piece.size();
    if (failure_) std::rethrow_exception(failure_);
    // expat scans a token that it has not seen whole (a tag, with its
    // attributes) again from its start with each piece: a tag of 64 MiB
    // would cost it minutes. What it holds back is the token begun, from
    // the index of the last event on; no workbook's comes near the bound.
    const auto parsed = XML_GetCurrentByteIndex(parser_.get());
    if (status != XML_STATUS_ERROR && parsed >= 0 &&
        fed_ - static_cast<std::uint64_t>(parsed) > longest_token)
      throw Workbook_error("the part '" + shown_name(part_) +
                           "' holds a tag longer than 1 MiB, as no workbook "
                           "does");
    if (status == XML_STATUS_ERROR &&
        (XML_GetErrorCode(parser_.get()) == XML_ERROR_NO_MEMORY ||
         parser_allocation_failed))
      throw std::bad_alloc();
    if (status == XML_STATUS_ERROR)
      throw Workbook_error(
          "the part '" + shown_name(part_) + "' is not well-formed XML (" +
          XML_ErrorString(XML_GetErrorCode(parser_.get())) + " at line " +
          std::to_string(XML_GetCurrentLineNumber(parser_.get())) + ")");
  }

 private:
  struct Free_parser {
    void operator()(XML_Parser p) const { XML_ParserFree(p); }
  };

  static Part_parse& of(void* data) { return *static_cast<Part_parse*>(data); }

  template <typename F>
  void guard(F f) {
    if (failure_) return;
    try {
      f();
    } catch (...) {
      stop(std::current_exception());
    }
  }

  void stop(std::exception_ptr failure) {
    failure_ = std::move(failure);
    stopped_ = true;
    XML_StopParser(parser_.get(), XML_FALSE);
  }

  static void XMLCALL on_start(void* data, const XML_Char* name,
                               const XML_Char** attributes) {
    Part_parse& p = of(data);
    p.guard([&] {
      const Split_name n = split_name(name);
      p.handler_.start(n.ns, n.local, attributes);
    });
  }

  static void XMLCALL on_end(void* data, const XML_Char* name) {
    Part_parse& p = of(data);
    p.guard([&] {
      const Split_name n = split_name(name);
      p.handler_.end(n.ns, n.local);
    });
  }

  static void XMLCALL on_text(void* data, const XML_Char* text, int size) {
    Part_parse& p = of(data);
    p.guard([&] { p.handler_.text({text, static_cast<std::size_t>(size)}); });
  }

  static void XMLCALL on_doctype(void* data, const XML_Char*, const XML_Char*,
                                 const XML_Char*, int) {
    of(data).refuse("a document type declaration");
  }

  static void XMLCALL on_entity(void* data, const XML_Char*, int,
                                const XML_Char*, int, const XML_Char*,
                                const XML_Char*, const XML_Char*,
                                const XML_Char*) {
    of(data).refuse("an entity declaration");
  }

  // Called from the parser, as a handler is: what it throws, running out
  // of memory for the message too, waits for the parser to return.
  void refuse(const char* what) {
    guard([&] {
      throw Workbook_error("the part '" + shown_name(part_) + "' holds " +
                           what + ", which no workbook holds");
    });
  }

  std::string_view part_;
  Xml_handler& handler_;
  std::unique_ptr<XML_ParserStruct, Free_parser> parser_;
  std::exception_ptr failure_;
  bool stopped_ = false;
  std::uint64_t fed_ = 0;
};

}  // namespace

const char* attribute(Xml_attributes attributes, std::string_view local) {
  for (Xml_attributes a = attributes; *a != nullptr; a += 2)
    if (split_name(*a).local == local) return a[1];
  return nullptr;
}

const char* attribute(Xml_attributes attributes, std::string_view ns,
                      std::string_view local) {
  for (Xml_attributes a = attributes; *a != nullptr; a += 2) {
    const Split_name n = split_name(*a);
    if (n.local == local && n.ns == ns) return a[1];
  }
  return nullptr;
}

void parse_part(const Workbook_archive& archive, std::string_view part,
                Xml_handler& handler) {
  Part_parse parse(part, handler);
  archive.read(part, [&](std::string_view piece) { parse.feed(piece, false); });
  parse.feed({}, true);
}

}  // namespace failing_students
