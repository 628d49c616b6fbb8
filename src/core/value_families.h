// The families of values of reserved words, each in a file of its own,
// registered with the engine's value registry when the engine is made.
#pragma once

namespace dravnik::core {

class ValueRegistry;

void RegisterScriptValues(ValueRegistry& registry);     // timer, delimiter, workwindow, errorlevel, ...
void RegisterTimeValues(ValueRegistry& registry);       // year, month, day, hour, min, sec, dayofweek
void RegisterWindowValues(ValueRegistry& registry);     // screen, mouse and window values, color, prompt
void RegisterTextFunctions(ValueRegistry& registry);    // copy, posex, size, string_*, indexof, ...
void RegisterNumberFunctions(ValueRegistry& registry);  // abs, round, sqrt, minx, point_distance, ...
void RegisterColourFunctions(ValueRegistry& registry);  // clred ..., colortorgb, colortored, ...
void RegisterFileFunctions(ValueRegistry& registry);    // fileexists, filegetattr, filegetdate
void RegisterCharacterValues(ValueRegistry& registry);  // hits, mana, lastmsg, skills, ... from client memory

}  // namespace dravnik::core
