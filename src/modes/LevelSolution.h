#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/assets/FieldTraits.h"
#include "platform/assets/Reflection.h"

// The authored way to win a level: pointer strokes in world units, replayed by autoplay through
// the real input path so tests can prove every level can be won.
struct SolutionStroke {
    std::vector<Vector2> points;
    float duration = 1;
};

template <>
struct FieldTraits<SolutionStroke> {
    static nlohmann::json Save(const SolutionStroke& v, const SaveContext& ctx) {
        return {{"points", FieldTraits<std::vector<Vector2>>::Save(v.points, ctx)},
                {"duration", v.duration}};
    }
    static std::string Load(const nlohmann::json& j, SolutionStroke& v, LoadContext& ctx) {
        if (!j.is_object() || !j.contains("points"))
            return "expected {\"points\": [...], \"duration\": s}";
        if (auto d = j.find("duration"); d != j.end()) {
            if (!JsonFitsFloat(*d) || d->get<float>() <= 0)
                return "duration must be a positive number";
            v.duration = d->get<float>();
        }
        return FieldTraits<std::vector<Vector2>>::Load(j["points"], v.points, ctx);
    }
};

// `variants` are other natural answers (another shape, the other direction) that must win too;
// `wrong` are plausible answers that must not. The level proofs replay every one. `difficulty` is
// the designer's intent, 1 (easy) to 5 (hard); the level checker requires it, the game ignores it.
// `quickSeconds` is how fast the quick proof draws the solution (a flick, unless the picture's
// walls make a flick cut a corner into them, as in a maze). `carelessOk` names careless
// strategies (tools/careless.py) that may win, each with the reason that input is the answer
// here; `family` and `trick` say what kind of idea the level is and what it asks in one line
// (docs/levels.md). The game ignores all four.
class LevelSolution final : public Component {
public:
    std::vector<SolutionStroke> strokes;
    std::vector<SolutionStroke> variants;
    std::vector<SolutionStroke> wrong;
    int difficulty = 0;
    float quickSeconds = 0.15f;
    std::map<std::string, std::string> carelessOk;
    std::string family;
    std::string trick;
    static void Reflect(TypeBuilder<LevelSolution>& t) {
        t.Field("strokes", &LevelSolution::strokes)
            .Field("variants", &LevelSolution::variants)
            .Field("wrong", &LevelSolution::wrong)
            .Field("difficulty", &LevelSolution::difficulty)
            .Field("quickSeconds", &LevelSolution::quickSeconds)
            .Field("carelessOk", &LevelSolution::carelessOk)
            .Field("family", &LevelSolution::family)
            .Field("trick", &LevelSolution::trick);
    }
};
