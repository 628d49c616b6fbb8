// Values of the script and its surroundings: delimiter, work window, line
// delay, slots, errorlevel, monitor, and the last captured point and colour.
#include <string>

#include "core/script_engine.h"
#include "core/text.h"
#include "core/value_families.h"
#include "core/values.h"

namespace dravnik::core {

namespace {

ValueEntry Plain(std::string (*f)(ValueCall&), bool text = false) { return {ValueForm::Plain, text, f}; }

std::string Delimiter(ValueCall& c) { return c.script.delimiter; }
std::string WorkWindow(ValueCall& c) { return std::to_string(c.target.Binding().window); }
std::string WorkWindowPid(ValueCall& c) { return std::to_string(c.target.Binding().processId); }
std::string LineDelay(ValueCall& c) { return c.script.LineDelay(); }
// A procedure carries the slot of the script it was called from.
std::string CurrentScript(ValueCall& c) { return std::to_string(c.script.Slot()); }
std::string ActiveScript(ValueCall& c) { return c.script.Host().ActiveScriptCaption(); }
std::string Errorlevel(ValueCall& c) { return std::to_string(c.script.errorlevel.load()); }
std::string Monitor(ValueCall& c) { return std::to_string(c.script.monitor); }

std::string DefColour(ValueCall& c) {
    const auto v = ToInt(c.script.Host().CapturedColourCaption());
    return v ? std::to_string(*v) : "0";
}

// The captured point's button reads "x, y": x before the comma, y from two
// characters after it.
std::string PointPart(ValueCall& c, bool absolute, bool y) {
    const std::string caption = c.script.Host().CapturedPointCaption(absolute);
    const std::size_t comma = caption.find(',');
    if (comma == std::string::npos) return y ? std::string() : caption;
    if (!y) return caption.substr(0, comma);
    return comma + 2 <= caption.size() ? caption.substr(comma + 2, 16) : std::string();
}

std::string DefX(ValueCall& c) { return PointPart(c, false, false); }
std::string DefY(ValueCall& c) { return PointPart(c, false, true); }
std::string DefXAbs(ValueCall& c) { return PointPart(c, true, false); }
std::string DefYAbs(ValueCall& c) { return PointPart(c, true, true); }

}  // namespace

void RegisterScriptValues(ValueRegistry& r) {
    r.Register(Reserved::Delimiter, Plain(Delimiter, true));
    r.Register(Reserved::Workwindow, Plain(WorkWindow));
    r.Register(Reserved::Workwindowpid, Plain(WorkWindowPid));
    r.Register(Reserved::Linedelay, Plain(LineDelay));
    r.Register(Reserved::CurrentScript, Plain(CurrentScript));
    r.Register(Reserved::ActiveScript, Plain(ActiveScript));
    r.Register(Reserved::Errorlevel, Plain(Errorlevel));
    r.Register(Reserved::Monitor, Plain(Monitor));
    r.Register(Reserved::Defcolor, Plain(DefColour));
    r.Register(Reserved::Defx, Plain(DefX));
    r.Register(Reserved::Defy, Plain(DefY));
    r.Register(Reserved::Defxabs, Plain(DefXAbs));
    r.Register(Reserved::Defyabs, Plain(DefYAbs));
}

}  // namespace dravnik::core
