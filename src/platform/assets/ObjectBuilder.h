#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

class GameObject;

// Turns scene-object documents into detached object trees, resolving references once the whole
// tree exists. Document format (every key optional but "name"):
//   {"name": "Level1", "tag": "Untagged", "active": true, "position": [x, y(, z)], "rotation": deg,
//    "scale": [sx, sy(, sz)], "components": [{"type": "LevelManager", "enabled": true, ...fields}],
//    "children": [...], "template": "Prefabs/Item"  (a nested template this object starts from)}
// Reference fields hold a path relative to the document's root object ("Points/P1"; "." is the
// root itself; the first child of a name wins); in a scene the first name of the path is a root
// object. A nested template's own references are relative to its root. A component in a document
// with "template" overrides the template's component of the same type (the k-th of a type
// overrides the k-th); any further ones are added.
class ObjectBuilder final {
public:
    // One tree from one object document. Null (with a console line) when the document is unusable.
    static std::unique_ptr<GameObject> Build(const nlohmann::json& object,
                                             const std::string& document);
    // Several roots (a scene), with references resolved across them.
    static bool BuildRoots(const nlohmann::json& objects, const std::string& document,
                           std::vector<std::unique_ptr<GameObject>>& roots);
};

// Writes a live object tree back as a document (copies and debug dumps).
nlohmann::json SaveObject(const GameObject& object);
