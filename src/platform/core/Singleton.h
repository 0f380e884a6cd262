#pragma once
#include <string>
#include <typeindex>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeNames.h"

// Single reachable instance of a component type: the cached one while it lives, else the first
// one on an active object of the loaded scenes, else a bare one on a new surviving object named
// "<Type> (Singleton)". Duplicates are left alone; types that must remove them do it themselves.
template <typename T>
class Singleton : public Component {
public:
    static T* Instance() {
        if (T* cached = m_Instance.Get()) return cached;
        for (Scene* scene : SceneManager::LoadedScenes())
            for (auto& root : scene->roots())
                if (T* found = root->template GetComponentInChildren<T>()) {
                    m_Instance = found;
                    return found;
                }
        // Built inactive so that the instance is cached and already survives scene changes
        // when its Awake runs (an Awake that asks for Instance() must get itself).
        GameObject* holder =
            GameObject::Create(std::string(TypeNameOf(typeid(T))) + " (Singleton)");
        holder->SetActive(false);
        T* created = holder->template AddComponent<T>();
        m_Instance = created;
        GameObject::DontDestroyOnLoad(holder);
        holder->SetActive(true);
        return created;
    }

protected:
    // Letter for letter the name the game's code uses for the cached instance.
    static inline Ref<T> m_Instance;
};
