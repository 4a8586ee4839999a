/*
 * Turns JSON into scene objects and component fields, and fields back into JSON. A record
 * describes its fields to a visitor: JsonReader fills them from the JSON value on top of its
 * stack, JsonWriter collects them into one. BuildObjects works in three passes over the object
 * list, first creating objects and components, then linking parents, then reading fields, because
 * a parent or reference may name an object further down the list. References go through a
 * resolver, which for documents looks up the id map filled by the first pass. Errors travel as
 * EngineDataError, and each layer that catches one adds its own location in front.
 */
#include "platform/core/EngineData.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"

namespace platform {

using json = nlohmann::json;

namespace {

// Names a JSON value in the format's own vocabulary for error messages, so an object is a "record"
// and an array a "list". The three numeric storage types share one word, since a field's author
// sees no difference between them.
std::string KindName(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "number";
        case json::value_t::string:
            return "text";
        case json::value_t::array:
            return "list";
        case json::value_t::object:
            return "record";
        default:
            return "value";
    }
}

// Walks a record's fields against a JSON object. The field path ("a.b[2].c")
// names the failing field in errors.
class JsonReader final : public FieldVisitor {
public:
    // Keeps pointers into the record and a reference to the resolver, so both must outlive the
    // reader. The root frame has an empty path, which makes top-level fields appear in errors
    // without a leading dot.
    JsonReader(const json& record, RefResolver& resolver) : m_resolver(resolver) {
        m_stack.emplace_back(&record, std::string());
    }

    // Checks the root frame for leftover keys. Nested records are checked as they close in
    // VisitRecord, but the root has no such closing point, so this has to be called after the last
    // field was visited; earlier, fields not yet visited would be reported as unknown.
    void Finish() { CheckConsumed(); }

    // As in the other visits, a key absent from the JSON leaves v untouched, so the value the
    // record was constructed with acts as the default.
    void Visit(const char* name, bool& v) override {
        if (auto* j = Take(name)) {
            if (!j->is_boolean()) Wrong(name, "bool", *j);
            v = j->get<bool>();
        }
    }
    // The limits passed to Integer make the narrowing cast lossless: 3000000000 is above INT32_MAX
    // and fails as out of range instead of wrapping.
    void Visit(const char* name, std::int32_t& v) override {
        if (auto* j = Take(name)) v = static_cast<std::int32_t>(Integer(name, *j, INT32_MIN, INT32_MAX));
    }
    void Visit(const char* name, std::int64_t& v) override {
        if (auto* j = Take(name)) v = Integer(name, *j, INT64_MIN, INT64_MAX);
    }
    void Visit(const char* name, float& v) override {
        if (auto* j = Take(name)) v = static_cast<float>(Number(name, *j));
    }
    void Visit(const char* name, double& v) override {
        if (auto* j = Take(name)) v = Number(name, *j);
    }
    void Visit(const char* name, std::string& v) override {
        if (auto* j = Take(name)) {
            if (!j->is_string()) Wrong(name, "text", *j);
            v = j->get<std::string>();
        }
    }
    // ReadFloats writes n floats starting at v.x, so the vector types must keep their components
    // adjacent and in x, y, z, w order.
    void Visit(const char* name, Vector2& v) override { ReadFloats(name, &v.x, 2); }
    void Visit(const char* name, Vector3& v) override { ReadFloats(name, &v.x, 3); }
    void Visit(const char* name, Vector4& v) override { ReadFloats(name, &v.x, 4); }
    // JSON stores x, y, z, w while the constructor takes w first, hence the temporary array and
    // the reordering: [0, 0, 0, 1] becomes Quaternion(1, 0, 0, 0). JsonWriter uses the same x, y,
    // z, w order, and the two must stay in step.
    void Visit(const char* name, Quaternion& v) override {
        float f[4] = {v.x, v.y, v.z, v.w};
        if (ReadFloats(name, f, 4)) v = Quaternion(f[3], f[0], f[1], f[2]);
    }
    // Accepts a hex string or a list of three or four numbers. List components are taken as they
    // are, with no scaling or clamping.
    void Visit(const char* name, Color& v) override {
        const json* j = Take(name);
        if (!j) return;
        if (j->is_string()) {
            v = ParseHexColor(name, j->get<std::string>());
            return;
        }
        if (!j->is_array() || (j->size() != 3 && j->size() != 4)) Wrong(name, "colour [r, g, b, a]", *j);
        // Alpha starts at 1, so a three-number colour comes out opaque.
        float f[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < j->size(); ++i) f[i] = static_cast<float>(Number(name, (*j)[i]));
        v = {f[0], f[1], f[2], f[3]};
    }
    // A text value is matched exactly, including case, and its index in names becomes the enum
    // value, so names must be ordered by value starting at 0. With names {"Low", "High"}, "High"
    // gives 1. A plain number is taken without comparing it with count, which lets values that
    // have no name survive the numeric form JsonWriter gives them.
    void VisitEnum(const char* name, std::int64_t& v, const char* const* names, std::size_t count) override {
        const json* j = Take(name);
        if (!j) return;
        if (j->is_string()) {
            std::string text = j->get<std::string>();
            for (std::size_t i = 0; i < count; ++i)
                if (text == names[i]) {
                    v = static_cast<std::int64_t>(i);
                    return;
                }
            Fail(name, "unknown value \"" + text + "\"");
        }
        v = Integer(name, *j, INT64_MIN, INT64_MAX);
    }
    // An explicit null clears the reference, whereas an absent key keeps the current one.
    void VisitRef(const char* name, RefBase& ref, const RefTypeInfo& type) override {
        const json* j = Take(name);
        if (!j) return;
        if (j->is_null()) {
            ref.Reset();
            return;
        }
        if (!j->is_object()) Wrong(name, "reference", *j);
        // The resolver knows nothing of field paths, so its reason is rethrown with one: a bad id
        // under "target" reads: field "target": dangling reference to object 99.
        try {
            m_resolver.Resolve(*j, type, ref);
        } catch (const EngineDataError& e) {
            Fail(name, e.what());
        }
    }
    // The JSON kind decides the stored kind, as the field declares none. A list is refused.
    void VisitDynamic(const char* name, DynamicValue& v) override {
        const json* j = Take(name);
        if (!j) return;
        // Cleared before the new value is stored, so text or an object held under the previous
        // kind does not linger beside it. This comes after Take, so an absent key still leaves the
        // old value.
        v = DynamicValue{};
        if (j->is_null()) return;
        if (j->is_boolean()) {
            v.kind = DynamicValue::Kind::Bool;
            v.boolean = j->get<bool>();
        } else if (j->is_number()) {
            v.kind = DynamicValue::Kind::Number;
            v.number = j->get<double>();
        } else if (j->is_string()) {
            v.kind = DynamicValue::Kind::Text;
            v.text = j->get<std::string>();
        } else if (j->is_object()) {
            v.kind = DynamicValue::Kind::Object;
            // A dynamic field accepts an object of any type, so the keys of the reference choose
            // the kind. "component" decides over "ref", because {"ref": 12, "component": "Window"}
            // means the component and not the object carrying it. An asset without "component"
            // keeps the Asset kind.
            static const RefTypeInfo anyObject{RefKind::Asset, [](const Object*) { return true; }};
            RefTypeInfo type = anyObject;
            if (j->contains("ref") && !j->contains("component")) type.kind = RefKind::SceneObject;
            if (j->contains("component")) type.kind = RefKind::Component;
            try {
                m_resolver.Resolve(*j, type, v.object);
            } catch (const EngineDataError& e) {
                Fail(name, e.what());
            }
        } else {
            Wrong(name, "bool, number, text or reference", *j);
        }
    }
    // The nested object becomes the top frame while the record visits its own fields, so Take and
    // Path work relative to it. Leftover keys must be checked before the pop, while the frame
    // still holds its set of consumed names. A throw skips the pop, and the reader is not usable
    // afterwards.
    void VisitRecord(const char* name, RecordAccess& record) override {
        const json* j = Take(name);
        if (!j) return;
        if (!j->is_object()) Wrong(name, "record", *j);
        m_stack.emplace_back(j, Path(name));
        record.Visit(*this);
        CheckConsumed();
        m_stack.pop_back();
    }
    // The list is resized to the JSON length first, so existing elements beyond it are dropped and
    // an empty JSON list empties the field. An element keeps its current value for any nested
    // field its JSON leaves out.
    void VisitList(const char* name, ListAccess& list) override {
        const json* j = Take(name);
        if (!j) return;
        if (!j->is_array()) Wrong(name, "list", *j);
        list.Resize(j->size());
        std::string base = Path(name);
        for (std::size_t i = 0; i < j->size(); ++i) {
            // The element flag makes Take return this value whatever name is asked for. The path
            // gains the index, so field "count" in the third entry of "items" is reported as
            // "items[2].count".
            m_stack.emplace_back(&(*j)[i], base + "[" + std::to_string(i) + "]", true);
            list.VisitElement(i, *this);
            m_stack.pop_back();
        }
    }

private:
    // One nesting level of the walk: the JSON value being read, its path for messages and the keys
    // already asked for. The value points into the caller's document and is not owned.
    struct Frame {
        Frame(const json* v, std::string p, bool e = false) : value(v), path(std::move(p)), element(e) {}
        const json* value;
        std::string path;
        bool element = false;  // a list element: the value itself is the field
        // Keys that a visit has asked for and found; whatever else the object holds is an unknown
        // field.
        std::unordered_set<std::string> consumed;
    };

    // Builds the full path of a field in the top frame. An element or an empty name stands for the
    // frame's own value, so nothing is appended: "a" plus "b" gives "a.b", but element "a[0]"
    // stays "a[0]".
    std::string Path(const char* name) const {
        const Frame& f = m_stack.back();
        if (f.element || !*name) return f.path;
        return f.path.empty() ? std::string(name) : f.path + "." + name;
    }

    // Finds the JSON value for a field and marks its key as consumed; null means the key is absent
    // and the field should keep its value. Visits have to get their value through here, otherwise
    // CheckConsumed would report the key as unknown.
    const json* Take(const char* name) {
        Frame& f = m_stack.back();
        if (f.element || !*name) return f.value;
        if (!f.value->is_object()) return nullptr;
        auto it = f.value->find(name);
        if (it == f.value->end()) return nullptr;
        f.consumed.insert(name);
        return &*it;
    }

    // Rejects keys no visit asked for, so a misspelt field name is an error and not a silently
    // kept default. Element frames are skipped because their value is itself the field; a record
    // inside a list gets a frame of its own from VisitRecord and is checked there.
    void CheckConsumed() {
        Frame& f = m_stack.back();
        if (f.element || !f.value->is_object()) return;
        for (auto it = f.value->begin(); it != f.value->end(); ++it)
            if (!f.consumed.count(it.key())) {
                std::string p = f.path.empty() ? it.key() : f.path + "." + it.key();
                throw EngineDataError("field \"" + p + "\": unknown field");
            }
    }

    [[noreturn]] void Fail(const char* name, const std::string& reason) const {
        throw EngineDataError("field \"" + Path(name) + "\": " + reason);
    }
    [[noreturn]] void Wrong(const char* name, const std::string& expected, const json& got) const {
        Fail(name, "expected " + expected + ", got " + KindName(got));
    }

    double Number(const char* name, const json& j) const {
        if (!j.is_number()) Wrong(name, "number", j);
        return j.get<double>();
    }
    std::int64_t Integer(const char* name, const json& j, std::int64_t lo, std::int64_t hi) const {
        if (j.is_number_integer()) {
            auto v = j.get<std::int64_t>();
            if (v < lo || v > hi) Fail(name, "integer out of range");
            return v;
        }
        if (j.is_number_unsigned()) {
            auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(hi)) Fail(name, "integer out of range");
            return static_cast<std::int64_t>(v);
        }
        // A number written with a fraction part still counts as an integer when the fraction is
        // zero: 3.0 is read as 3, while 2.5 fails.
        if (j.is_number_float()) {
            double d = j.get<double>();
            if (std::floor(d) != d) Fail(name, "expected an integer");
            if (d < static_cast<double>(lo) || d > static_cast<double>(hi))
                Fail(name, "integer out of range");
            return static_cast<std::int64_t>(d);
        }
        Wrong(name, "integer", j);
    }
    // Returns false when the key is absent, with out untouched, so the caller can tell that from a
    // successful read. The list length must match n exactly; there is no padding or truncation.
    bool ReadFloats(const char* name, float* out, std::size_t n) {
        const json* j = Take(name);
        if (!j) return false;
        if (!j->is_array() || j->size() != n) Wrong(name, "list of " + std::to_string(n) + " numbers", *j);
        for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<float>(Number(name, (*j)[i]));
        return true;
    }
    // Takes six or eight hex digits, with or without a leading #, in either case. "#FF8000" gives
    // red 255/255 = 1, green 128/255 = about 0.502, blue 0 and, lacking a fourth pair, alpha 1.
    Color ParseHexColor(const char* name, const std::string& text) const {
        std::string h = text.size() && text[0] == '#' ? text.substr(1) : text;
        if (h.size() != 6 && h.size() != 8) Fail(name, "bad colour \"" + text + "\"");
        // Reads the two digits at i as one number from 0 to 255 and scales it to 0 to 1. The
        // length test above guarantees that both digits exist.
        auto byte = [&](std::size_t i) {
            int v = 0;
            for (std::size_t k = i; k < i + 2; ++k) {
                char c = h[k];
                int d = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
                if (d < 0) Fail(name, "bad colour \"" + text + "\"");
                // The first digit ends up worth sixteen times the second: "80" goes 0, 8, then 8 *
                // 16 + 0 = 128.
                v = v * 16 + d;
            }
            return static_cast<float>(v) / 255.0f;
        };
        return {byte(0), byte(2), byte(4), h.size() == 8 ? byte(6) : 1.0f};
    }

    RefResolver& m_resolver;
    std::vector<Frame> m_stack;
};

// Builds JSON from the same visits that JsonReader consumes. The top of m_stack is the value under
// construction; records and list elements are built on a new top, popped, and then stored in the
// value below through Put.
class JsonWriter final : public FieldVisitor {
public:
    explicit JsonWriter(RefEncoder& encoder) : m_encoder(encoder) { m_stack.push_back(json::object()); }
    // Moves the root value out, so it can be taken once, after the visit has finished and the
    // stack is back to its single root.
    json Result() { return std::move(m_stack.back()); }

    void Visit(const char* n, bool& v) override { Put(n, v); }
    void Visit(const char* n, std::int32_t& v) override { Put(n, v); }
    void Visit(const char* n, std::int64_t& v) override { Put(n, v); }
    void Visit(const char* n, float& v) override { Put(n, v); }
    void Visit(const char* n, double& v) override { Put(n, v); }
    void Visit(const char* n, std::string& v) override { Put(n, v); }
    void Visit(const char* n, Vector2& v) override { Put(n, json::array({v.x, v.y})); }
    void Visit(const char* n, Vector3& v) override { Put(n, json::array({v.x, v.y, v.z})); }
    void Visit(const char* n, Vector4& v) override { Put(n, json::array({v.x, v.y, v.z, v.w})); }
    void Visit(const char* n, Quaternion& v) override { Put(n, json::array({v.x, v.y, v.z, v.w})); }
    void Visit(const char* n, Color& v) override { Put(n, json::array({v.r, v.g, v.b, v.a})); }
    // Writes the name when v indexes one and the bare number otherwise, both of which
    // JsonReader::VisitEnum can read back.
    void VisitEnum(const char* n, std::int64_t& v, const char* const* names, std::size_t count) override {
        if (v >= 0 && static_cast<std::size_t>(v) < count)
            Put(n, names[v]);
        else
            Put(n, v);
    }
    // A reference whose object no longer exists is written as null, which reads back as a cleared
    // reference.
    void VisitRef(const char* n, RefBase& ref, const RefTypeInfo&) override {
        Object* o = ref.LockObject();
        Put(n, o ? m_encoder.Encode(o) : json(nullptr));
    }
    void VisitDynamic(const char* n, DynamicValue& v) override {
        switch (v.kind) {
            case DynamicValue::Kind::None:
                Put(n, nullptr);
                break;
            case DynamicValue::Kind::Bool:
                Put(n, v.boolean);
                break;
            case DynamicValue::Kind::Number:
                Put(n, v.number);
                break;
            case DynamicValue::Kind::Text:
                Put(n, v.text);
                break;
            case DynamicValue::Kind::Object: {
                Object* o = v.object.Lock();
                Put(n, o ? m_encoder.Encode(o) : json(nullptr));
                break;
            }
        }
    }
    // The finished object must be popped before Put, because Put stores into the top of the stack
    // and would otherwise put the record inside itself.
    void VisitRecord(const char* n, RecordAccess& record) override {
        m_stack.push_back(json::object());
        record.Visit(*this);
        json done = std::move(m_stack.back());
        m_stack.pop_back();
        Put(n, std::move(done));
    }
    // Each element starts as a null on the stack, paired with a flag in m_element. An unnamed Put
    // then replaces that null, so a list of numbers becomes [1, 2] and not a list of one-field
    // objects. Both stacks must be pushed and popped together for every element.
    void VisitList(const char* n, ListAccess& list) override {
        json arr = json::array();
        for (std::size_t i = 0; i < list.Size(); ++i) {
            m_stack.push_back(json());
            m_element.push_back(true);
            list.VisitElement(i, *this);
            m_element.pop_back();
            arr.push_back(std::move(m_stack.back()));
            m_stack.pop_back();
        }
        Put(n, std::move(arr));
    }

private:
    template <class V>
    void Put(const char* name, V&& value) {
        // An empty name inside a list element means the value is the element itself. A named field
        // falls through to the other branch and is added as a key of the top value.
        if (!m_element.empty() && m_element.back() && !*name) {
            m_stack.back() = json(std::forward<V>(value));
            m_element.back() = false;  // further fields belong to a nested record
        } else {
            m_stack.back()[name] = json(std::forward<V>(value));
        }
    }
    RefEncoder& m_encoder;
    std::vector<json> m_stack;
    // One flag for each list being written, innermost last; true while its current element has no
    // value yet.
    std::vector<bool> m_element;
};

// Resolves references inside one document: {"ref": id} with an optional
// "component", and {"asset": path} through the resources.
class DocumentResolver final : public RefResolver {
public:
    // Holds references to the id map and the resources, so both must outlive the resolver. The map
    // has to be complete before the first Resolve, or a reference to a later object would look
    // dangling.
    DocumentResolver(const std::unordered_map<std::int64_t, SceneObject*>& ids, Resources& resources)
        : m_ids(ids), m_resources(resources) {}

    // Works in steps: find the object or asset, validate the remaining keys, narrow to a component
    // if one is wanted, then check the type. out is set last, so a failure leaves it as it was.
    // When both "ref" and "asset" are given, "ref" is used.
    void Resolve(const json& value, const RefTypeInfo& type, RefBase& out) override {
        SceneObject* object = nullptr;
        Object* assetObject = nullptr;
        if (auto it = value.find("ref"); it != value.end()) {
            if (!it->is_number_integer()) throw EngineDataError("\"ref\" must be an object id");
            auto found = m_ids.find(it->get<std::int64_t>());
            if (found == m_ids.end())
                throw EngineDataError("dangling reference to object " +
                                      std::to_string(it->get<std::int64_t>()));
            object = found->second;
        } else if (auto a = value.find("asset"); a != value.end()) {
            if (!a->is_string()) throw EngineDataError("\"asset\" must be a resource path");
            std::string path = a->get<std::string>();
            std::string error;
            Object* loaded = m_resources.LoadAny(path, &error);
            if (!loaded) throw EngineDataError(error);
            // A resource may itself be a scene object, in which case it is treated like a "ref"
            // target and can be searched for components. Other resources are kept apart in
            // assetObject, so at most one of the two pointers is set.
            object = dynamic_cast<SceneObject*>(loaded);
            assetObject = object ? nullptr : loaded;
        } else {
            throw EngineDataError("a reference needs \"ref\" or \"asset\"");
        }
        std::string componentType;
        if (auto c = value.find("component"); c != value.end()) {
            if (!c->is_string()) throw EngineDataError("\"component\" must be a type name");
            componentType = c->get<std::string>();
        }
        for (auto it = value.begin(); it != value.end(); ++it)
            if (it.key() != "ref" && it.key() != "asset" && it.key() != "component")
                throw EngineDataError("unknown reference key \"" + it.key() + "\"");

        Object* target = assetObject ? assetObject : object;
        // A component is searched for when the field wants one or the reference names one. For
        // {"ref": 12} in a component field, the first component of object 12 that the field
        // accepts is taken; adding "component" also demands that exact type name. With several
        // matches, the order of the object's component list decides.
        if (object && (type.kind == RefKind::Component || !componentType.empty())) {
            target = nullptr;
            for (auto& c : object->components()) {
                if (!componentType.empty() && c->TypeName() != componentType) continue;
                if (type.accepts(c.get())) {
                    target = c.get();
                    break;
                }
            }
            if (!target)
                throw EngineDataError("object \"" + object->name() + "\" has no component" +
                                      (componentType.empty() ? std::string(" of the field's type")
                                                             : " \"" + componentType + "\""));
        }
        // For whole objects and plain assets this is the one type check; components have already
        // passed it in the search.
        if (!type.accepts(target)) throw EngineDataError("reference of the wrong type");
        out.SetObject(target);
    }

private:
    const std::unordered_map<std::int64_t, SceneObject*>& m_ids;
    Resources& m_resources;
};

// Picks the most helpful label available for error messages: the quoted name, then the id, then
// the zero-based position, so an unnamed third entry without an id is "#2". It runs before the
// entry is validated and therefore copes with values that are not objects.
std::string ObjectLabel(const json& o, std::size_t index) {
    if (o.is_object()) {
        if (auto n = o.find("name"); n != o.end() && n->is_string())
            return "\"" + n->get<std::string>() + "\"";
        if (auto i = o.find("id"); i != o.end()) return "id " + i->dump();
    }
    return "#" + std::to_string(index);
}

}  // namespace

// Fields visited before a failure have already been overwritten when the exception arrives, so the
// target may be half read.
void ReadFields(const json& fields, const std::function<void(FieldVisitor&)>& visit, RefResolver& resolver) {
    if (!fields.is_object()) throw EngineDataError("\"fields\" must be a record");
    JsonReader reader(fields, resolver);
    visit(reader);
    reader.Finish();
}

json WriteFields(const std::function<void(FieldVisitor&)>& visit, RefEncoder& encoder) {
    JsonWriter writer(encoder);
    visit(writer);
    return writer.Result();
}

json ParseEngineData(const std::string& text, const std::string& label) {
    // The last argument turns off the library's own exceptions; a syntax error comes back as a
    // discarded value instead, which is turned into the error type callers catch.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw EngineDataError(label + ": not valid JSON");
    return doc;
}

// The returned objects are owned by the result, while roots, the id map and the pending list hold
// plain pointers to them. Those stay valid when the owning pointers move, since the objects
// themselves do not.
BuiltObjects BuildObjects(const json& document, const std::string& label, ComponentRegistry& registry,
                          Resources& resources, bool asTemplate) {
    BuiltObjects built;
    // Always throws, and the code after each call relies on that: iterators and types are used
    // without a second check.
    auto fail = [&](const std::string& where, const std::string& why) -> void {
        throw EngineDataError(label + ": " + where + ": " + why);
    };
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
        throw EngineDataError(label + ": a document needs an \"objects\" list");
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "objects") fail("document", "unknown key \"" + it.key() + "\"");

    const json& list = document["objects"];
    std::unordered_map<std::int64_t, SceneObject*> ids;
    // What the later passes need of an object: its JSON, which lives in document, the object, each
    // listed component beside its description, and the label for errors.
    struct Pending {
        const json* desc;
        SceneObject* object;
        std::vector<std::pair<const json*, Component*>> components;
        std::string label;
    };
    std::vector<Pending> pending;

    static const std::unordered_set<std::string> objectKeys{"id",    "name", "active",    "parent",
                                                            "layer", "tag",  "transform", "components"};
    // Pass 1: objects and components, so that every reference can resolve.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& desc = list[i];
        std::string where = "object " + ObjectLabel(desc, i);
        if (!desc.is_object()) fail(where, "an object must be a record");
        for (auto it = desc.begin(); it != desc.end(); ++it)
            if (!objectKeys.count(it.key())) fail(where, "unknown key \"" + it.key() + "\"");
        auto id = desc.find("id");
        if (id == desc.end() || !id->is_number_integer()) fail(where, "needs an integer \"id\"");
        // Ids key both parents and references, so a repeated one would make them ambiguous. An
        // object enters the map at the end of its own round, so this test sees just the earlier
        // ones.
        if (ids.count(id->get<std::int64_t>())) fail(where, "duplicate id " + id->dump());
        std::string name = "Scene Object";
        if (auto n = desc.find("name"); n != desc.end()) {
            if (!n->is_string()) fail(where, "\"name\" must be text");
            name = n->get<std::string>();
        }
        auto object = std::make_unique<SceneObject>(name);
        object->m_isTemplate = asTemplate;
        if (auto a = desc.find("active"); a != desc.end()) {
            if (!a->is_boolean()) fail(where, "\"active\" must be a bool");
            object->m_activeFlag = a->get<bool>();
        }
        if (auto l = desc.find("layer"); l != desc.end()) {
            if (!l->is_number_integer() || l->get<int>() < 0 || l->get<int>() > 31)
                fail(where, "\"layer\" must be an integer 0-31");
            object->set_layer(l->get<int>());
        }
        if (auto t = desc.find("tag"); t != desc.end()) {
            if (!t->is_string()) fail(where, "\"tag\" must be text");
            object->set_tag(t->get<std::string>());
        }
        Pending p{&desc, object.get(), {}, where};
        if (auto cs = desc.find("components"); cs != desc.end()) {
            if (!cs->is_array()) fail(where, "\"components\" must be a list");
            // A second transform would replace the first, whose fields are still
            // to be read into it: refused.
            bool listsTransform = false;
            for (const json& c : *cs) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    fail(where, "a component needs a \"type\"");
                for (auto it = c.begin(); it != c.end(); ++it)
                    if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
                        fail(where, "component \"" + c["type"].get<std::string>() + "\": unknown key \"" +
                                        it.key() + "\"");
                std::string type = c["type"].get<std::string>();
                const TypeEntry* entry = registry.Find(type);
                if (!entry || !entry->isComponent || !entry->create)
                    fail(where, "unknown component type \"" + type + "\"");
                std::unique_ptr<Object> made = entry->create();
                // The cast relies on the isComponent test above. Ownership passes from one pointer
                // to the other within the statement.
                std::unique_ptr<Component> component(static_cast<Component*>(made.release()));
                Component* raw;
                // An object has its transform in a slot of its own, so a listed transform goes
                // through ReplaceTransform and not AddComponent. Ownership is released from the
                // Component pointer first, because the Transform pointer takes it over and two
                // owners would delete it twice.
                if (auto* t = dynamic_cast<Transform*>(component.get())) {
                    if (listsTransform)
                        fail(where,
                             "component \"" + type + "\": an object has one transform, this one lists two");
                    listsTransform = true;
                    component.release();
                    object->ReplaceTransform(std::unique_ptr<Transform>(t));
                    raw = t;
                } else {
                    raw = object->AddComponent(std::move(component));
                }
                if (auto e = c.find("enabled"); e != c.end()) {
                    if (!e->is_boolean())
                        fail(where, "component \"" + type + "\": \"enabled\" must be a bool");
                    // The flag is applied to behaviours; for other components its type is checked
                    // and the value has no effect.
                    if (auto* b = dynamic_cast<Behaviour*>(raw)) b->set_enabled(e->get<bool>());
                }
                p.components.emplace_back(&c, raw);
            }
        }
        ids[id->get<std::int64_t>()] = object.get();
        pending.push_back(std::move(p));
        built.objects.push_back(std::move(object));
    }

    // Pass 2: hierarchy.
    for (auto& p : pending) {
        auto parent = p.desc->find("parent");
        if (parent == p.desc->end() || parent->is_null()) {
            built.roots.push_back(p.object);
            continue;
        }
        if (!parent->is_number_integer()) fail(p.label, "\"parent\" must be an object id");
        auto found = ids.find(parent->get<std::int64_t>());
        if (found == ids.end()) fail(p.label, "dangling parent " + parent->dump());
        // Walks up from the intended parent, and meeting the object itself means the link would
        // close a loop. If 1 has parent 2 and 2 has parent 1, the first link succeeds; for the
        // second the walk from 1 reaches 2 and fails. An object naming itself is caught at the
        // first step. Links already made are free of loops, so the walk ends.
        for (Transform* t = found->second->transform(); t; t = t->parent())
            if (t == p.object->transform()) fail(p.label, "parent cycle");
        p.object->transform()->SetParent(found->second->transform(), false);
    }

    // Pass 3: fields, references resolved.
    DocumentResolver resolver(ids, resources);
    for (auto& p : pending) {
        if (auto t = p.desc->find("transform"); t != p.desc->end()) {
            try {
                Transform* tr = p.object->transform();
                ReadFields(
                    *t, [tr](FieldVisitor& v) { tr->Transform::Fields(v); }, resolver);
            } catch (const EngineDataError& e) {
                fail(p.label, std::string("transform: ") + e.what());
            }
        }
        // Runs after the "transform" block, so a listed transform's "fields" win where both set
        // the same value. Nested errors add up to messages such as: scenes/Town.json: object
        // "Door": component "Window": field "size[1]": expected number, got text.
        for (auto& [desc, component] : p.components) {
            auto f = desc->find("fields");
            if (f == desc->end()) continue;
            try {
                auto* target = component;  // a named copy: clang 14 cannot capture a structured binding
                ReadFields(
                    *f, [target](FieldVisitor& v) { target->Fields(v); }, resolver);
            } catch (const EngineDataError& e) {
                fail(p.label, "component \"" + (*desc)["type"].get<std::string>() + "\": " + e.what());
            }
        }
    }
    return built;
}

}  // namespace platform
