// An engine with a few scripts, variables and values for the fuzzers of the
// language, built once per fuzzer process.
#pragma once

#include "support/engine_fixture.h"

namespace dravnik::fuzz {

class ScriptWorld : public test::EngineFixture {
public:
    static ScriptWorld& Get() {
        static ScriptWorld world;
        return world;
    }

    std::shared_ptr<core::TScanThread> s0, s2;

private:
    ScriptWorld() {
        s0 = AddScript(0);
        s2 = AddScript(2);
        SetValue(core::Reserved::Hits, "85");
        SetValue(core::Reserved::Lastmsg, "You see: (a door) \"x\"", true);
        engine.Values().AddFunction("plug.f", {core::ValueForm::Function, false, [](core::ValueCall& c) {
                                                   return core::SubstitutedArgument(c) + " plug.f(x) hits";
                                               }});
        auto& v = s0->Vars();
        v.SetNumeric("i", 3);
        v.SetNumeric("n", 2);
        v.SetString("s", "$s #i %a [1 1]");
        v.SetString("t", "$s$s$t");
        v.SetArraySize("a", 2, 2)->Set(1, 1, "%a [1 1]");
        s2->Vars().SetString("s", "slot two");
        s0->delimiter = ",";
        platform.windows.Add({"Ultima Online", "UO", {0, 0, 640, 480}, {3, 22}, {}, 1, 1});
    }
};

}  // namespace dravnik::fuzz
