/*
 * Reads single catalogue entries into plain descriptions, checking file names, sizes and triangle
 * indices on the way. Each reader starts by requiring an object, notes the entry's path, reads its
 * fields and ends by rejecting unknown ones. A bad field is reported and reading goes on, so one
 * pass can find several problems in an entry and the description may hold defaults where a value
 * failed.
 */
#include "platform/content/asset_readers.h"

#include "platform/content/content_files.h"
#include "platform/core/log.h"

#include <cctype>

namespace gloam {
namespace {

// Compares the tail of `s`: for "DOOR.WAV" and ".wav" the offset is 8 - 4 = 4, so ".WAV" is
// matched letter by letter. The casts matter because std::tolower is undefined for negative char
// values.
bool endsWithNoCase(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        const auto a = static_cast<unsigned char>(s[s.size() - suffix.size() + i]);
        if (std::tolower(a) != std::tolower(static_cast<unsigned char>(suffix[i]))) return false;
    }
    return true;
}

// Accepts exactly three integers, each a valid index into the vertices; with 4 vertices that means
// 0 to 3. The loop ends at the first bad index, and a partly filled triangle is never returned.
std::optional<std::array<int, 3>> readTriangle(const ContentReader& e, std::size_t vertexCount) {
    const ContentValue::Array& a = e.value().asArray();
    bool ok = e.value().isArray() && a.size() == 3;
    std::array<int, 3> tri{};
    for (std::size_t i = 0; ok && i < 3; ++i) {
        ok = a[i].isInteger() && a[i].asInteger() >= 0 &&
             a[i].asInteger() < static_cast<std::int64_t>(vertexCount);
        tri[i] = static_cast<int>(a[i].asInteger());
    }
    if (ok) return tri;
    std::string got = e.value().describe();
    // An array is spelled out element by element, so the message shows which index is out of
    // place.
    if (e.value().isArray()) {
        got.clear();
        for (const ContentValue& x : a)
            got += cat(got.empty() ? "[" : ", ", x.describe());
        got += "]";
    }
    // Needs its own message: vertexCount is unsigned, so 0 - 1 would wrap round to a huge upper
    // limit.
    if (vertexCount == 0) {
        e.error(cat("expected 3 vertex indices, but there are no vertices; got ", got));
    } else {
        e.error(cat("expected 3 vertex indices from 0 to ", vertexCount - 1, ", got ", got));
    }
    return std::nullopt;
}

} // namespace

// `out` is written only on success, so a caller's default survives a missing or rejected name. A
// missing key adds no error here, which keeps the file optional for clips and sprites.
bool readAssetFile(ContentReader& r, std::string_view key, std::initializer_list<std::string_view> suffixes,
                   std::string& out) {
    auto m = r.member(key);
    if (!m) return false;
    auto name = m->asName();
    if (!name) return false;
    if (!isContentPath(*name)) {
        m->error(cat("expected a path inside the content directory (like \"audio/door.wav\"), got ",
                     m->value().describe()));
        return false;
    }
    // An empty suffix list accepts every ending. Otherwise one match is enough, and the loop also
    // builds the text for the error, such as ".png or .tga".
    bool suffixOk = suffixes.size() == 0;
    std::string list;
    for (std::string_view s : suffixes) {
        suffixOk = suffixOk || endsWithNoCase(*name, s);
        list += cat(list.empty() ? "" : " or ", s);
    }
    if (!suffixOk) {
        m->error(cat("expected a ", list, " file, got ", m->value().describe()));
        return false;
    }
    out = *name;
    return true;
}

AudioClipDesc readAudioClip(ContentReader& r) {
    AudioClipDesc d;
    // The description returned here has no name, so the catalogue leaves it out.
    if (!r.expectObject()) return d;
    d.path = r.path();
    r.requireName("name", d.name);
    // The range is tested only after a successful read; otherwise the default of 0 would bring a
    // second error for a missing length.
    if (r.require("length", d.length) && d.length <= 0)
        r.member("length")->error("expected a length above 0 seconds");
    readAssetFile(r, "file", {".wav"}, d.file);
    r.rejectUnknown();
    return d;
}

MaterialDesc readMaterial(ContentReader& r) {
    MaterialDesc d;
    if (!r.expectObject()) return d;
    d.path = r.path();
    r.requireName("name", d.name);
    r.read("color", d.color);
    // Read through a plain int so that the optional stays unset when the field is absent, which
    // keeps "not given" apart from an explicit 0.
    int queue = 0;
    if (r.read("renderQueue", queue, 0, 5000)) d.renderQueue = queue;
    r.rejectUnknown();
    return d;
}

SpriteDesc readSprite(ContentReader& r) {
    SpriteDesc d;
    if (!r.expectObject()) return d;
    d.path = r.path();
    r.requireName("name", d.name);
    readAssetFile(r, "file", {".png", ".tga", ".bmp", ".jpg"}, d.file);
    r.read("color", d.color);
    r.rejectUnknown();
    return d;
}

MeshDesc readMesh(ContentReader& r) {
    MeshDesc d;
    if (!r.expectObject()) return d;
    d.path = r.path();
    r.requireName("name", d.name);
    const bool primitive = r.has("primitive");
    const bool triangles = r.has("vertices") || r.has("triangles");
    // Equal flags mean both forms or neither. Reading continues after the error, and with both
    // present the primitive branch below wins.
    if (primitive == triangles) {
        r.error(primitive ? "expected \"primitive\" or \"vertices\" with \"triangles\", not both"
                          : "expected \"primitive\" (with \"size\") or \"vertices\" with \"triangles\"");
    }
    if (auto m = r.member("primitive")) {
        if (auto shape = m->asEnum<MeshShape>({{"box", MeshShape::Box},
                                               {"sphere", MeshShape::Sphere},
                                               {"capsule", MeshShape::Capsule},
                                               {"plane", MeshShape::Plane},
                                               {"cylinder", MeshShape::Cylinder}}))
            d.shape = *shape;
        // The shape must be known by now, since a plane may have no height: a size of (10, 0, 10)
        // passes for a plane but not for a box.
        if (r.read("size", d.size) &&
            (d.size.x <= 0 || d.size.z <= 0 || (d.shape != MeshShape::Plane && d.size.y <= 0)))
            r.member("size")->error("expected sizes above 0");
    } else if (triangles) {
        d.shape = MeshShape::Triangles;
        // Vertices come first because their count is the limit for the triangle indices read next.
        if (auto v = r.member("vertices")) {
            for (ContentReader& e : v->elements()) {
                if (auto p = e.asVec3()) d.vertices.push_back(*p);
            }
        } else {
            r.error("missing field \"vertices\"");
        }
        if (auto t = r.member("triangles")) {
            for (ContentReader& e : t->elements()) {
                if (auto tri = readTriangle(e, d.vertices.size())) d.triangles.push_back(*tri);
            }
        } else {
            r.error("missing field \"triangles\"");
        }
    }
    r.rejectUnknown();
    return d;
}

} // namespace gloam
