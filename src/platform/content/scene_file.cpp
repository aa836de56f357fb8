/*
 * Reads scenes and prefabs into a tree of nodes, then flattens the tree into the indexed lists of
 * a SceneDesc. An object that names a prefab is expanded by reading the prefab's file through the
 * same object reader, so instances nest, and the placing file's overrides are then applied to the
 * finished subtree. Indices are given out only while flattening, since overrides can still add
 * components and children; until then ids and scope roots wait on their nodes. Objects that cannot
 * be read are reported and left out, and the loaders still return a description with its name,
 * file and scope 0.
 */
#include "platform/content/scene_file.h"

#include "platform/content/build_list.h"
#include "platform/content/component_reader.h"
#include "platform/content/content_reader.h"
#include "platform/content/json_parse.h"
#include "platform/core/log.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace gloam {
namespace {

// Prefabs inside prefabs, deeper than any level needs; a cycle is caught before this.
constexpr std::size_t kMaxPrefabDepth = 16;

// Plain ASCII ranges, so "door-1" passes while "door 1", an accented letter and the empty string
// do not. Leaving out '/' keeps an id distinct from a path of several names.
bool isId(std::string_view id) {
    if (id.empty()) return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::string stripJson(std::string_view name) {
    constexpr std::string_view kExt = ".json";
    // The name must be longer than the extension, so "prefabs/zombie.json" gives "prefabs/zombie"
    // but ".json" alone is left as it is.
    if (name.size() > kExt.size() && name.substr(name.size() - kExt.size()) == kExt)
        name.remove_suffix(kExt.size());
    return std::string(name);
}

// An id waiting for its object's index. The scope is stored because one node can collect ids from
// several files: a prefab's root may have one in its own file and another where the instance is
// placed.
struct IdEntry {
    int scope;
    std::string id;
    std::string file;
    std::string path;
};

// An object while its file is read: a tree, flattened into the SceneDesc at the end.
struct Node {
    ObjectDesc obj;
    std::vector<Node> kids;
    std::vector<IdEntry> ids; // ids to register, each in the scope of the file that gave it
    // Holds more than one when a prefab's root is itself a prefab instance; the innermost scope is
    // added first.
    std::vector<int> opens;   // the prefab scopes rooted here
};

// Scope 0 must be made first with newScope(), then objects are read or expanded, and flatten()
// comes last and once, as it moves the scopes out.
class SceneBuilder {
  public:
    SceneBuilder(const ContentFiles& files, ContentErrors& errors) : files_(files), errors_(errors) {}

    int newScope(std::string file, int parent) {
        // The root stays -1 until emit() reaches the node that opened the scope.
        scopes_.push_back(SceneScope{std::move(file), -1, parent, {}});
        return static_cast<int>(scopes_.size()) - 1;
    }

    std::optional<Node> object(ContentReader& r, int scope) {
        if (!r.expectObject()) return std::nullopt;
        // Checked first because the member changes how the rest is read: "components" is a list in
        // a plain object but is keyed by type in an instance.
        if (auto p = r.member("prefab")) return instance(r, *p, scope);
        Node n;
        n.obj.file = r.file();
        n.obj.path = r.path();
        n.obj.scope = scope;
        r.requireName("name", n.obj.name);
        properties(r, n, scope);
        if (auto comps = r.member("components")) {
            for (ContentReader& e : comps->elements()) {
                if (errors_.full()) break;
                if (auto c = readComponent(e, scope)) n.obj.components.push_back(std::move(*c));
            }
        }
        if (auto kids = r.member("children")) {
            for (ContentReader& e : kids->elements()) {
                if (errors_.full()) break;
                if (auto k = object(e, scope)) n.kids.push_back(std::move(*k));
            }
        }
        r.rejectUnknown();
        return n;
    }

    // The prefab's objects, in a new scope under `scope`. `at` is where the prefab is named
    // (null for a prefab loaded on its own).
    std::optional<Node> expand(const ContentReader* at, std::string_view ref, int scope) {
        auto report = [&](std::string message) {
            if (at) {
                at->error(std::move(message));
            } else {
                errors_.add(prefabFile(ref), "", std::move(message));
            }
        };
        const std::string file = prefabFile(ref);
        if (!isContentPath(file)) {
            report(cat("expected a prefab like \"prefabs/player\", got \"", ref, '"'));
            return std::nullopt;
        }
        // Files are compared after prefabFile(), so a name with and without ".json" counts as the
        // same prefab. If a places b and b places a, the stack holds both and the message reads
        // "prefabs/a -> prefabs/b -> prefabs/a"; prefabs that were open before the cycle began are
        // not listed.
        if (auto open = std::find(stack_.begin(), stack_.end(), file); open != stack_.end()) {
            std::string chain;
            for (auto it = open; it != stack_.end(); ++it)
                chain += stripJson(*it) + " -> ";
            report(cat("prefab cycle: ", chain, stripJson(file)));
            return std::nullopt;
        }
        // Counts the prefabs open at this moment, not all instances: 16 may be nested, and the
        // 17th is refused.
        if (stack_.size() >= kMaxPrefabDepth) {
            report(cat("prefabs nested deeper than ", kMaxPrefabDepth));
            return std::nullopt;
        }
        // This reference is used across the nested expansions below, which may add to the cache.
        // That works because a std::map does not move its entries on insertion; a vector or a flat
        // map would leave it dangling.
        const Cached& cached = prefab(file);
        if (!cached.found) {
            report(cat("no prefab \"", stripJson(ref), "\": ", file, " not found"));
            return std::nullopt;
        }
        if (!cached.value) return std::nullopt; // its syntax error is already reported
        const int inner = newScope(file, scope);
        stack_.push_back(file);
        ContentReader r(*cached.value, file, "$", errors_);
        std::optional<Node> n = object(r, inner);
        // Must come before the check for failure. If the file stayed on the stack, the next
        // instance of this prefab would be reported as a cycle.
        stack_.pop_back();
        if (!n) return std::nullopt;
        // object() filled the root in as the prefab's own; from here on it counts as placed by the
        // outer file, so its scope changes and its id is cleared. The id given inside the prefab
        // is still in the node's ids and gets registered in the inner scope. When the root is
        // itself an instance, the outer prefab's name replaces the inner one.
        n->opens.push_back(inner);
        n->obj.prefab = stripJson(ref);
        n->obj.scope = scope;
        n->obj.id.clear();
        return n;
    }

    void flatten(std::vector<Node>& nodes, SceneDesc& out) {
        // Moved before the walk, because emit() writes roots and ids into out.scopes.
        out.scopes = std::move(scopes_);
        for (Node& n : nodes)
            emit(n, -1, out);
    }

  private:
    // Three states: not found, found but without a usable value, and found with its value.
    struct Cached {
        bool found = false;
        std::optional<ContentValue> value;
    };

    const Cached& prefab(const std::string& file) {
        auto it = cache_.find(file);
        if (it != cache_.end()) return it->second;
        Cached c;
        c.found = files_.exists(file);
        // A failed read is cached too, so a broken prefab placed ten times is read, and its error
        // added, once.
        if (c.found) c.value = readContentJson(files_, file, errors_);
        return cache_.emplace(file, std::move(c)).first->second;
    }

    std::optional<Node> instance(ContentReader& r, const ContentReader& at, int scope) {
        const std::optional<std::string> ref = at.asName();
        if (!ref) return std::nullopt;
        std::optional<Node> n = expand(&at, *ref, scope);
        if (!n) return std::nullopt;
        // Replaces the prefab's own position, so messages about the root point to where the
        // instance was written.
        n->obj.file = r.file();
        n->obj.path = r.path();
        applyOverrides(r, *n, scope);
        r.rejectUnknown();
        return n;
    }

    // Shared by plain objects, where n still holds the defaults, and by overrides, where it holds
    // the prefab's values.
    void properties(ContentReader& r, Node& n, int scope) {
        std::string id;
        if (r.readName("id", id)) {
            if (isId(id)) {
                // Added beside any id the node already has, not in its place. An override's id is
                // registered in the overriding file's scope, while the prefab's own references go
                // on using the inner one.
                n.ids.push_back({scope, id, r.file(), jsonPathKey(r.path(), "id")});
                n.obj.id = id;
            } else {
                r.member("id")->error(
                    cat("expected an id of letters, digits, '_', '-' and '.', got \"", id, '"'));
            }
        }
        r.readName("tag", n.obj.tag);
        r.read("layer", n.obj.layer, 0, 31);
        r.read("active", n.obj.active);
        r.read("position", n.obj.position);
        r.read("rotation", n.obj.rotation);
        r.read("scale", n.obj.scale);
    }

    static void setField(ComponentDesc& c, FieldDesc f) {
        for (FieldDesc& existing : c.fields) {
            if (existing.name == f.name) {
                // The whole entry is replaced, including its file, path and scope, so a reference
                // in an override resolves in the file that wrote it. The field keeps its place in
                // the order.
                existing = std::move(f);
                return;
            }
        }
        c.fields.push_back(std::move(f));
    }

    // Splits the path as the lookups in SceneDesc do, with null for an empty name or a missing
    // step. Names are matched as they stand at that moment: once an override has renamed a child,
    // later paths must use the new name. The pointer lies inside a kids vector and does not
    // survive that vector's growth.
    static Node* findChild(Node& n, std::string_view path) {
        Node* at = &n;
        std::size_t begin = 0;
        while (begin <= path.size()) {
            const std::size_t end = std::min(path.find('/', begin), path.size());
            const std::string_view name = path.substr(begin, end - begin);
            auto it = std::find_if(at->kids.begin(), at->kids.end(),
                                   [&](const Node& k) { return k.obj.name == name; });
            if (name.empty() || it == at->kids.end()) return nullptr;
            at = &*it;
            begin = end + 1;
        }
        return at;
    }

    // An instance's (or one of its children's) overrides, written in `scope`'s file.
    void applyOverrides(ContentReader& r, Node& n, int scope) {
        std::string name;
        if (r.readName("name", name)) n.obj.name = name;
        properties(r, n, scope);
        if (auto comps = r.member("components")) {
            for (auto& [type, cr] : comps->members()) {
                if (errors_.full()) return;
                if (!cr.expectObject()) continue;
                // When an object has several components of one type, the first is the one
                // overridden.
                auto c = std::find_if(n.obj.components.begin(), n.obj.components.end(),
                                      [&](const ComponentDesc& d) { return d.type == type; });
                if (c == n.obj.components.end()) {
                    cr.error(cat("no ", type, " component on \"", n.obj.name, "\" to override"));
                    continue;
                }
                for (auto& [key, fr] : cr.members()) {
                    if (key == "type") {
                        fr.error("a component's type cannot be overridden");
                    } else if (key == "enabled") {
                        if (auto b = fr.asBool()) c->enabled = *b;
                    } else {
                        setField(*c, FieldDesc{key, fr.value(), fr.file(), fr.path(), scope});
                    }
                }
            }
        }
        if (auto kids = r.member("children")) {
            for (auto& [path, cr] : kids->members()) {
                if (errors_.full()) return;
                Node* child = findChild(n, path);
                if (!child) {
                    cr.error(cat("no child \"", path, "\" under \"", n.obj.name, "\" to override"));
                    continue;
                }
                if (!cr.expectObject()) continue;
                // Paths inside the child's own "children" start from that child. The scope stays
                // the same, since the text is still the overriding file's.
                applyOverrides(cr, *child, scope);
                cr.rejectUnknown();
            }
        }
        // Additions come after the overrides, so a "components" or "children" entry can reach only
        // what the prefab already had, not what the same block adds.
        if (auto add = r.member("addComponents")) {
            for (ContentReader& e : add->elements()) {
                if (auto c = readComponent(e, scope)) n.obj.components.push_back(std::move(*c));
            }
        }
        if (auto add = r.member("addChildren")) {
            for (ContentReader& e : add->elements()) {
                if (errors_.full()) return;
                if (auto k = object(e, scope)) n.kids.push_back(std::move(*k));
            }
        }
    }

    // Appends the node before its kids, which gives the pre-order the binder relies on. For A with
    // children B and D, where B has a child C, the indices are A 0, B 1, C 2 and D 3, and A's
    // children are {1, 3}.
    void emit(Node& n, int parent, SceneDesc& out) {
        const int index = static_cast<int>(out.objects.size());
        for (int s : n.opens)
            out.scopes[static_cast<std::size_t>(s)].root = index;
        for (IdEntry& id : n.ids) {
            auto& ids = out.scopes[static_cast<std::size_t>(id.scope)].ids;
            // The first object to claim an id in a scope keeps it. Two instances of one prefab do
            // not clash, because each registers its ids in its own scope.
            auto [it, added] = ids.emplace(id.id, index);
            if (added) {
                idPaths_[{id.scope, id.id}] = id.file == out.scopes[static_cast<std::size_t>(id.scope)].file
                                                  ? id.path
                                                  : id.file + " " + id.path;
            } else {
                errors_.add(id.file, id.path,
                            cat("duplicate id \"", id.id, "\" (also at ", idPaths_[{id.scope, id.id}], ')'));
            }
        }
        n.obj.parent = parent;
        // The description is moved out here; after this only n.kids may be used.
        out.objects.push_back(std::move(n.obj));
        if (parent >= 0) {
            // Looked up by index each time, since the push_back() above may have moved every
            // object and a kept reference would dangle.
            out.objects[static_cast<std::size_t>(parent)].children.push_back(index);
        } else {
            out.roots.push_back(index);
        }
        for (Node& k : n.kids)
            emit(k, index, out);
    }

    const ContentFiles& files_;
    ContentErrors& errors_;
    std::vector<SceneScope> scopes_;
    std::vector<std::string> stack_; // the prefab files being expanded, outermost first
    std::map<std::string, Cached, std::less<>> cache_;
    // Where each id was first given, by scope and id, for the duplicate message.
    std::map<std::pair<int, std::string>, std::string> idPaths_;
};

std::string sceneNameOf(std::string_view file) {
    constexpr std::string_view kFolder = "scenes/";
    // Only the leading folder is dropped: "scenes/level1.json" gives "level1" and
    // "scenes/a/b.json" gives "a/b".
    if (file.substr(0, kFolder.size()) == kFolder) file.remove_prefix(kFolder.size());
    return stripJson(file);
}

} // namespace

// Accepts both "prefabs/zombie" and "prefabs/zombie.json" and gives the second, so the two
// spellings share one cache entry.
std::string prefabFile(std::string_view prefab) {
    constexpr std::string_view kExt = ".json";
    if (prefab.size() > kExt.size() && prefab.substr(prefab.size() - kExt.size()) == kExt)
        return std::string(prefab);
    return cat(prefab, kExt);
}

SceneDesc sceneFromValue(const ContentFiles& files, const ContentValue& value, std::string_view file,
                         ContentErrors& errors) {
    SceneDesc scene;
    scene.name = sceneNameOf(file);
    scene.file = std::string(file);
    SceneBuilder builder(files, errors);
    // Becomes scope 0, the number passed to object() below.
    builder.newScope(scene.file, -1);
    std::vector<Node> nodes;
    ContentReader r(value, file, "$", errors);
    if (r.expectObject()) {
        if (auto objects = r.member("objects")) {
            for (ContentReader& e : objects->elements()) {
                if (errors.full()) break;
                if (auto n = builder.object(e, 0)) nodes.push_back(std::move(*n));
            }
        } else {
            r.error("missing field \"objects\"");
        }
        r.rejectUnknown();
    }
    // Runs even when the value was not an object, so that the result has its scope 0; objects read
    // before an error are kept as well.
    builder.flatten(nodes, scene);
    return scene;
}

SceneDesc parseScene(const ContentFiles& files, std::string_view text, std::string_view file,
                     ContentErrors& errors) {
    if (auto value = parseJson(text, file, errors)) return sceneFromValue(files, *value, file, errors);
    SceneDesc scene;
    scene.name = sceneNameOf(file);
    scene.file = std::string(file);
    // The same shape as an empty scene, so lookups in scope 0 work and simply find nothing.
    scene.scopes.push_back(SceneScope{scene.file, -1, -1, {}});
    return scene;
}

SceneDesc loadScene(const ContentFiles& files, std::string_view name, ContentErrors& errors) {
    const std::string file = sceneFile(name);
    std::optional<std::string> text;
    // The name is checked before the read, so a malformed one never reaches the files and gets its
    // own message.
    if (!isSceneName(name)) {
        errors.add(file, "", cat("\"", name, "\" is not a scene name (a file in scenes/ without .json)"));
    } else if (!(text = files.read(file))) {
        errors.add(file, "", cat("scene \"", name, "\" not found"));
    }
    // The error is already recorded; an empty object list gives a description with its name, file
    // and scope without adding another.
    if (!text) return parseScene(files, "{\"objects\": []}", file, errors);
    return parseScene(files, *text, file, errors);
}

SceneDesc loadPrefab(const ContentFiles& files, std::string_view prefab, ContentErrors& errors) {
    SceneDesc scene;
    scene.name = stripJson(prefab);
    scene.file = prefabFile(prefab);
    SceneBuilder builder(files, errors);
    // Scope 0 has no file and gets no ids here; the prefab's own scope is 1. In scope 0 a path
    // starts with the root's name, as in "Zombie/Model", while in scope 1 the same child is
    // "Model".
    builder.newScope("", -1);
    std::vector<Node> nodes;
    if (auto n = builder.expand(nullptr, prefab, 0)) nodes.push_back(std::move(*n));
    builder.flatten(nodes, scene);
    return scene;
}

} // namespace gloam
