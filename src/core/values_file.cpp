// File functions: whether a file exists, its attributes and its time. Each
// leaves the system's error code in errorlevel, as the file statements do.
#include <cstdint>
#include <string>

#include "core/script_engine.h"
#include "core/substitution.h"
#include "core/value_families.h"
#include "core/values.h"

namespace dravnik::core {

namespace {

platform::FileService& Files(ValueCall& c) { return *c.script.Platform().files; }

// The text between the first pair of double quotes, or the whole argument;
// substituted either way (a quoted name would otherwise be skipped).
std::string FileName(ValueCall& c) {
    std::string_view name = c.argument;
    const std::size_t open = name.find('"');
    const std::size_t close = open == std::string_view::npos ? open : name.find('"', open + 1);
    if (close != std::string_view::npos) name = name.substr(open + 1, close - open - 1);
    return c.substitution.Calc(name);
}

// Read at once: asking for the error's text may change the code.
void RecordError(ValueCall& c, std::string_view function) {
    const std::uint32_t code = Files(c).LastError();
    c.script.errorlevel = static_cast<std::int32_t>(code);
    if (!c.script.Engine().Options().logFileErrors.load()) return;
    if (const std::string text = Files(c).ErrorText(code); !text.empty()) LogFunctionMessage(c, function, text);
}

std::string FileExists(ValueCall& c) {
    const bool exists = Files(c).Exists(FileName(c));
    RecordError(c, "fileexists");
    return exists ? "1" : "0";
}

struct AttributeLetter {
    std::uint32_t bit;
    char letter;
};

// In this order, whatever the order of the bits.
constexpr AttributeLetter kLetters[] = {
    {platform::fileattr::kReadOnly, 'R'},
    {platform::fileattr::kArchive, 'A'},
    {platform::fileattr::kSystem, 'S'},
    {platform::fileattr::kHidden, 'H'},
};

std::string FileGetAttr(ValueCall& c) {
    const auto attributes = Files(c).Attributes(FileName(c));
    RecordError(c, "filegetattr");
    std::string letters;
    if (attributes)
        for (const AttributeLetter& a : kLetters)
            if (*attributes & a.bit) letters += a.letter;
    return letters;
}

// In the system's short date and long time formats.
std::string FileGetDate(ValueCall& c) {
    const auto modified = Files(c).Modified(FileName(c));
    RecordError(c, "filegetdate");
    if (!modified) return {};
    platform::TimeService& time = *c.script.Platform().time;
    return time.ShortDateText(*modified) + " " + time.LongTimeText(*modified);
}

}  // namespace

void RegisterFileFunctions(ValueRegistry& registry) {
    registry.Register(Reserved::Fileexists, {ValueForm::Function, true, FileExists});
    registry.Register(Reserved::Filegetattr, {ValueForm::Function, true, FileGetAttr});
    registry.Register(Reserved::Filegetdate, {ValueForm::Function, true, FileGetDate});
}

}  // namespace dravnik::core
