#pragma once
// Reading and writing engine data (JSON): the objects of a scene or template
// with their components and fields, and data assets.
//
// A document: {"objects": [{"id", "name", "active", "parent", "layer", "tag",
// "transform": {...}, "components": [{"type", "enabled", "fields": {...}}]}]}.
// A field is a number, text, bool, list, nested record, a reference inside the
// file ({"ref": 12} or {"ref": 12, "component": "Window"}) or a resource by
// path ({"asset": "Database/Enemy Table"}, optionally with "component").
// Bad data is an EngineDataError naming the file, the object and the field.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/FieldVisitor.h"

namespace platform {

class SceneObject;
class ComponentRegistry;
class Resources;

class EngineDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Turns a reference value of engine data into an object.
class RefResolver {
public:
    // Sets `out` (or throws EngineDataError with a reason) for `value`, which is
    // an object such as {"ref": 3}. Null values never reach it.
    virtual void Resolve(const nlohmann::json& value, const RefTypeInfo& type, RefBase& out) = 0;

protected:
    ~RefResolver() = default;
};

// Turns an object into a reference value when writing.
class RefEncoder {
public:
    virtual nlohmann::json Encode(const Object* object) = 0;

protected:
    ~RefEncoder() = default;
};

// Reads `fields` (a JSON object) into a record through its field visitor.
// Unknown fields and wrong kinds throw EngineDataError naming the field.
void ReadFields(const nlohmann::json& fields, const std::function<void(FieldVisitor&)>& visit,
                RefResolver& resolver);
// Writes a record's fields as a JSON object.
nlohmann::json WriteFields(const std::function<void(FieldVisitor&)>& visit, RefEncoder& encoder);

// Objects built from a document, not yet live: roots first in document order.
struct BuiltObjects {
    std::vector<std::unique_ptr<SceneObject>> objects;  // every object, document order
    std::vector<SceneObject*> roots;
};

// Builds the objects of a document. `label` names the file in errors.
// Throws EngineDataError; nothing is left behind on failure.
BuiltObjects BuildObjects(const nlohmann::json& document, const std::string& label,
                          ComponentRegistry& registry, Resources& resources, bool asTemplate);

// Parses JSON text; throws EngineDataError naming `label` on a syntax error.
nlohmann::json ParseEngineData(const std::string& text, const std::string& label);

}  // namespace platform
