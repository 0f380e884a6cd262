#pragma once
#include <cstdint>

// Identity of a scene object or component. The generation changes every time a slot is reused,
// so an id kept past its object's destruction reads as empty instead of aliasing a newer object.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId GetInstanceId() const { return _id; }
    // True from the moment Destroy is called, although the memory lives to the end of the frame.
    bool IsDestroyed() const { return _destroyed; }

    // The live object behind an id, or nullptr once it was destroyed.
    static Object* Resolve(ObjectId id);

protected:
    // Releases the id: every Ref to this object reads as empty from now on.
    void MarkDestroyed();

private:
    ObjectId _id;
    bool _destroyed = false;
};
