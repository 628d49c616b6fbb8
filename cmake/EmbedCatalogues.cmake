# Writes OUTPUT, a C++ file that holds the interface-language catalogues
# LANGS (codes, one file <code>.txt each in SOURCE_DIR) as byte arrays, with
# EmbeddedCatalogueSource returning them. Run at build time, so an edited
# catalogue is compiled in by the next build.
set(arrays "")
set(rows "")
foreach(code IN LISTS LANGS)
    file(READ "${SOURCE_DIR}/${code}.txt" hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    # A zero after the text keeps even an empty file a valid array.
    string(APPEND arrays "constexpr unsigned char k_${code}[] = {${bytes}0x00};\n")
    string(APPEND rows "    {\"${code}\", k_${code}, ${size}},\n")
endforeach()

file(WRITE "${OUTPUT}" "// Generated from src/ui/lang/*.txt at build time; edit those files.
#include <cstddef>
#include <iterator>
#include <string_view>

#include \"core/catalogue.h\"

namespace dravnik::core {

namespace {

${arrays}
struct Source {
    std::string_view code;
    const unsigned char* bytes;
    std::size_t size;
};

constexpr Source kSources[] = {
${rows}};
static_assert(std::size(kSources) == kLanguages.size());

}  // namespace

std::string_view EmbeddedCatalogueSource(Language language) {
    for (const Source& s : kSources)
        if (s.code == LanguageCode(language)) return {reinterpret_cast<const char*>(s.bytes), s.size};
    return {};
}

}  // namespace dravnik::core
")
