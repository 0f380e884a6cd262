#pragma once
#include <memory>
#include <string>

#include "platform/assets/FieldTraits.h"
#include "platform/assets/Resources.h"

// A field naming a template by resource path ("Prefabs/Line"), loaded on first use.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string path) : _path(std::move(path)) {}

    const std::string& path() const { return _path; }
    // The loaded template, or null when the path is empty or names nothing.
    const Template* Get() const {
        if (!_loaded && !_path.empty()) _loaded = Resources::Load(_path);
        return _loaded.get();
    }
    explicit operator bool() const { return Get() != nullptr; }

private:
    std::string _path;
    mutable std::shared_ptr<const Template> _loaded;
};

template <>
struct FieldTraits<TemplateRef> {
    static nlohmann::json Save(const TemplateRef& v, const SaveContext&) {
        return v.path().empty() ? nlohmann::json(nullptr) : nlohmann::json(v.path());
    }
    static std::string Load(const nlohmann::json& j, TemplateRef& v, LoadContext&) {
        if (j.is_null()) {
            v = TemplateRef();
            return {};
        }
        if (!j.is_string()) return "expected a template path or null";
        v = TemplateRef(j.get<std::string>());
        return {};
    }
};
