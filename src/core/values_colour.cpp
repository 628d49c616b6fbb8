// Colours: the named constants and the functions that split a colour into
// red, green and blue. Colours are integers with red in the lowest byte, as
// Windows keeps them.
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/script_engine.h"
#include "core/substitution.h"
#include "core/text.h"
#include "core/value_families.h"
#include "core/values.h"

namespace dravnik::core {

namespace {

struct Constant {
    Reserved word;
    std::int32_t colour;
};

constexpr Constant kConstants[] = {
    {Reserved::Claqua, 16776960},   {Reserved::Clblack, 0},         {Reserved::Clblue, 16711680},
    {Reserved::Cldkgray, 8421504},  {Reserved::Clfuchsia, 16711935}, {Reserved::Clgray, 8421504},
    {Reserved::Clgreen, 32768},     {Reserved::Cllime, 65280},      {Reserved::Clltgray, 12632256},
    {Reserved::Clmaroon, 128},      {Reserved::Clnavy, 8388608},    {Reserved::Clolive, 32896},
    {Reserved::Clpurple, 8388736},  {Reserved::Clred, 255},         {Reserved::Clsilver, 12632256},
    {Reserved::Clteal, 8421376},    {Reserved::Clwhite, 16777215},  {Reserved::Clyellow, 65535},
};
static_assert(std::size(kConstants) == 18);

struct Splitter {
    Reserved word;
    const char* name;  // names the function in its log line
    int shift;
};

constexpr Splitter kSplitters[] = {
    {Reserved::Colortored, "colortored", 0},
    {Reserved::Colortogreen, "colortogreen", 8},
    {Reserved::Colortoblue, "colortoblue", 16},
};

constexpr std::string_view kWrongParameter = "Wrong parameter specified";

std::optional<std::uint32_t> ReadColour(std::string_view text) {
    const auto v = ToInt(Trim(text));
    if (!v) return std::nullopt;
    return static_cast<std::uint32_t>(*v);
}

std::string Split(ValueCall& c, const Splitter& s) {
    const auto colour = ReadColour(SubstitutedArgument(c));
    if (!colour) {
        LogFunctionMessage(c, s.name, kWrongParameter);
        return "-1";
    }
    return std::to_string((*colour >> s.shift) & 0xFF);
}

// The store an array reference (a, or a.S for slot S's script) writes to,
// with the script kept alive while it is used; null when the slot has none.
VariableStore* ArrayStore(TScanThread& script, std::string_view ref, std::string& name,
                          std::shared_ptr<TScanThread>& keep) {
    const std::size_t dot = ref.rfind('.');
    name = ref.substr(0, dot);
    if (dot == std::string_view::npos) return &script.Vars();
    const int slot = ResolveSlotDesignator(script, ref.substr(dot + 1));
    keep = slot < 0 ? nullptr : script.Engine().Script(slot);
    return keep ? &keep->Vars() : nullptr;
}

// colortorgb (colour %a [row]): red, green and blue into columns 1 to 3 of
// the row, the array grown as needed.
std::string ColourToRgb(ValueCall& c) {
    const std::vector<std::string> w = ArgumentWords(SubstitutedArgument(c));
    const auto colour = w.empty() ? std::nullopt : ReadColour(w[0]);
    const auto row = w.size() > 2 ? ToInt(w[2]) : std::optional<std::int32_t>(1);
    std::string name;
    std::shared_ptr<TScanThread> keep;
    VariableStore* store =
        w.size() > 1 && w[1].size() > 1 && w[1][0] == '%' ? ArrayStore(c.script, w[1].substr(1), name, keep) : nullptr;
    if (!colour || !row || *row < 1 || !store || name.empty()) {
        LogFunctionMessage(c, "colortorgb", kWrongParameter);
        return "-1";
    }
    const std::size_t r = static_cast<std::size_t>(*row - 1);
    // The first row's width decides whether the array grows; a shorter row
    // of a ragged array, or one another thread removed meanwhile, is made here.
    store->EnsureArraySize(name, *row, 3)->Edit([&](std::vector<ArrayRow>& rows) {
        if (rows.size() <= r) rows.resize(r + 1);
        ArrayRow& cells = rows[r];
        if (cells.size() < 3) cells.resize(3);
        for (int i = 0; i < 3; ++i) cells[static_cast<std::size_t>(i)] = std::to_string((*colour >> (8 * i)) & 0xFF);
    });
    return {};
}

}  // namespace

void RegisterColourFunctions(ValueRegistry& registry) {
    for (const Constant& k : kConstants)
        registry.Register(k.word, {ValueForm::Plain, false, [text = std::to_string(k.colour)](ValueCall&) {
                                       return text;
                                   }});
    for (const Splitter& s : kSplitters)
        registry.Register(s.word, {ValueForm::Function, true, [s](ValueCall& c) { return Split(c, s); }});
    registry.Register(Reserved::Colortorgb, {ValueForm::Function, false, ColourToRgb});
}

}  // namespace dravnik::core
