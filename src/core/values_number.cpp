// Numeric functions: real numbers read and written with the system's
// decimal separator; "-1" for an argument that is no number, without a log
// line.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "core/lexer.h"
#include "core/script_engine.h"
#include "core/substitution.h"
#include "core/text.h"
#include "core/value_families.h"
#include "core/values.h"

namespace dravnik::core {

namespace {

using Reals = std::vector<double>;

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180;

char Separator(ValueCall& c) { return c.script.Platform().time->DecimalSeparator(); }

// The whole argument as one number.
std::optional<double> Single(ValueCall& c) { return ReadReal(SubstitutedArgument(c), Separator(c)); }

// Every argument word as a number, commas of decimal commas kept in their
// words; nothing when one is no number or fewer than `count` are given.
std::optional<Reals> Several(ValueCall& c, std::size_t count) {
    Reals out;
    for (const std::string& w : NumberWords(SubstitutedArgument(c))) {
        const auto v = ReadReal(w, Separator(c));
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    if (out.size() < count) return std::nullopt;
    return out;
}

std::string Real(ValueCall& c, double v) { return WriteReal(v, Separator(c)); }

// Beyond the 64-bit range there is no integer to write.
std::string Integer(double v) {
    if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) return "-1";
    return std::to_string(static_cast<std::int64_t>(v));
}

// Halfway goes to the even neighbour, as Delphi's Round does. x - trunc(x)
// is exact, so the halfway test is too.
double RoundHalfEven(double x) {
    if (std::fabs(x - std::trunc(x)) == 0.5) return 2 * std::round(x / 2);
    return std::round(x);
}

// ---------------------------------------------------------------- one argument

struct Unary {
    Reserved word;
    double (*f)(double);
    bool integer;  // written as an integer
};

const Unary kUnary[] = {
    {Reserved::Abs, [](double x) { return std::fabs(x); }, false},
    {Reserved::Sqrt, [](double x) { return std::sqrt(std::fabs(x)); }, false},
    {Reserved::Exp, [](double x) { return std::exp(x); }, false},
    {Reserved::Ln, [](double x) { return std::log(x); }, false},
    {Reserved::Sin, [](double x) { return std::sin(x); }, false},
    {Reserved::Cos, [](double x) { return std::cos(x); }, false},
    {Reserved::Tan, [](double x) { return std::tan(x); }, false},
    {Reserved::Arcsin, [](double x) { return std::asin(x); }, false},
    {Reserved::Arccos, [](double x) { return std::acos(x); }, false},
    {Reserved::Arctan, [](double x) { return std::atan(x); }, false},
    {Reserved::Degtorad, [](double x) { return x * kDegree; }, false},
    {Reserved::Radtodeg, [](double x) { return x / kDegree; }, false},
    {Reserved::Round, RoundHalfEven, true},
    {Reserved::Floor, [](double x) { return std::floor(x); }, true},
    {Reserved::Ceil, [](double x) { return std::ceil(x); }, true},
    {Reserved::Trunc, [](double x) { return std::trunc(x); }, true},
};

// The fractional part as written, up to and including the first comma
// removed: 3,25 gives 25 on a system that writes decimal commas.
std::string Frac(ValueCall& c) {
    const auto x = Single(c);
    if (!x) return "-1";
    const std::string text = Real(c, *x - std::trunc(*x));
    const std::size_t comma = text.find(',');
    return comma == std::string::npos ? text : text.substr(comma + 1);
}

std::string IsReal(ValueCall& c) { return Single(c) ? "1" : "0"; }
std::string IsString(ValueCall& c) { return Single(c) ? "0" : "1"; }

// The digits Delphi's Pi constant is written with.
std::string Pi(ValueCall& c) { return std::string("3") + Separator(c) + "1415926535897932385"; }

// ---------------------------------------------------------------- several arguments

struct Fixed {
    Reserved word;
    std::size_t count;
    double (*f)(const Reals&);
};

// Degrees from the x axis toward the y axis, 0 to below 360.
double Direction(const Reals& v) {
    const double dx = v[2] - v[0];
    const double dy = v[3] - v[1];
    if (dx == 0 && dy == 0) return 0;
    double degrees = std::atan2(dy, dx) / kDegree;
    if (degrees < 0) degrees += 360;
    return degrees >= 360 ? 0 : degrees;
}

const Fixed kFixed[] = {
    {Reserved::Power, 2, [](const Reals& v) { return std::pow(v[0], v[1]); }},
    {Reserved::Log, 2, [](const Reals& v) { return std::log(v[1]) / std::log(v[0]); }},
    {Reserved::PointDistance, 4,
     [](const Reals& v) { return std::sqrt(std::fabs(std::pow(v[2] - v[0], 2) + std::pow(v[3] - v[1], 2))); }},
    {Reserved::PointDirection, 4, Direction},
    // lengthdir_x measures along the sine and lengthdir_y along the cosine.
    {Reserved::LengthdirX, 2, [](const Reals& v) { return v[0] * std::sin(v[1] * kDegree); }},
    {Reserved::LengthdirY, 2, [](const Reals& v) { return v[0] * std::cos(v[1] * kDegree); }},
};

// ---------------------------------------------------------------- minx, maxx, mean

struct Reduction {
    Reserved word;
    double (*f)(const Reals&);  // of at least one number
};

const Reduction kReductions[] = {
    {Reserved::Minx, [](const Reals& v) { return *std::min_element(v.begin(), v.end()); }},
    {Reserved::Maxx, [](const Reals& v) { return *std::max_element(v.begin(), v.end()); }},
    {Reserved::Mean, [](const Reals& v) { return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size()); }},
};

// The array of a first argument written %a or %a.S (no index in brackets),
// sigil removed; empty when the argument is no such reference.
std::optional<std::string> ArrayArgument(std::string_view argument) {
    const std::string line = "exp " + std::string(argument);
    int position = 0;
    const std::string_view ref = WordView(line, 1, &position);
    if (ref.size() < 2 || ref[0] != '%') return std::nullopt;
    std::size_t k = static_cast<std::size_t>(position) - 1 + ref.size();
    while (k < line.size() && IsBlank(line[k])) ++k;
    if (k < line.size() && line[k] == '[') return std::nullopt;
    return std::string(ref.substr(1));
}

std::shared_ptr<ArrayValue> NamedArray(TScanThread& script, std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return script.Vars().Array(name);
    const int slot = ResolveSlotDesignator(script, name.substr(dot + 1));
    const auto other = slot < 0 ? nullptr : script.Engine().Script(slot);
    return other ? other->Vars().Array(name.substr(0, dot)) : nullptr;
}

// Each column reduced on its own over the elements that read as numbers,
// joined with "|"; a column without numbers leaves an empty place.
std::string ReduceColumns(ValueCall& c, const std::vector<ArrayRow>& rows, double (*f)(const Reals&)) {
    std::size_t columns = 0;
    for (const ArrayRow& r : rows) columns = std::max(columns, r.size());
    if (columns == 0) return "-1";
    std::string out;
    for (std::size_t col = 0; col < columns; ++col) {
        Reals numbers;
        for (const ArrayRow& r : rows)
            if (col < r.size())
                if (const auto v = ReadReal(r[col], Separator(c))) numbers.push_back(*v);
        if (col > 0) out += '|';
        if (!numbers.empty()) out += Real(c, f(numbers));
    }
    return out;
}

// Starting from the first number rather than from the ends of the 64-bit
// range, so that numbers beyond that range still compare.
std::string Reduce(ValueCall& c, double (*f)(const Reals&)) {
    if (const auto name = ArrayArgument(c.argument)) {
        const auto array = NamedArray(c.script, *name);
        return array ? ReduceColumns(c, array->Rows(), f) : "-1";
    }
    const auto v = Several(c, 1);
    return v ? Real(c, f(*v)) : "-1";
}

ValueEntry Function(ValueHandler handler) { return {ValueForm::Function, false, std::move(handler)}; }

}  // namespace

void RegisterNumberFunctions(ValueRegistry& registry) {
    for (const Unary& u : kUnary)
        registry.Register(u.word, Function([u](ValueCall& c) -> std::string {
                              const auto x = Single(c);
                              if (!x) return "-1";
                              return u.integer ? Integer(u.f(*x)) : Real(c, u.f(*x));
                          }));
    for (const Fixed& f : kFixed)
        registry.Register(f.word, Function([f](ValueCall& c) -> std::string {
                              const auto v = Several(c, f.count);
                              return v ? Real(c, f.f(*v)) : "-1";
                          }));
    for (const Reduction& r : kReductions)
        registry.Register(r.word, Function([r](ValueCall& c) { return Reduce(c, r.f); }));
    registry.Register(Reserved::Frac, Function(Frac));
    registry.Register(Reserved::IsReal, Function(IsReal));
    registry.Register(Reserved::IsString, Function(IsString));
    registry.Register(Reserved::Pi, {ValueForm::Plain, false, Pi});
}

}  // namespace dravnik::core
