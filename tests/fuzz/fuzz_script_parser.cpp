// The headless script language: any text parses to actions or to one error naming its line.
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/script/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScriptParseResult result = ScriptParser::Parse(AsText(data, size));
    if (result.error) {
        std::string line = Format(*result.error, "fuzz.script");
        if (line.empty()) std::abort();
    }
    for (const ScriptAction& a : result.actions)
        if (ToString(a.verb).empty()) std::abort();
    return 0;
}
