/*
 * Sorts the strings authors write in field values into text, object references and asset
 * references, and finds what an object reference points to in a scene description. classifyRef
 * looks at the text alone, so its result may name something that does not exist. resolveObjectRef
 * then takes an object reference and looks it up within a scope. Bad input comes back as an error
 * message in the result, which the caller has to check.
 */
#include "platform/content/content_ref.h"

#include "platform/core/log.h"

namespace gloam {

ContentRef classifyRef(std::string_view text) {
    ContentRef ref;
    // Tested before the single '@', which would otherwise claim it. Dropping one character turns
    // "@@home" into the plain text "@home".
    if (text.substr(0, 2) == "@@") {
        ref.target = std::string(text.substr(1));
        return ref;
    }
    if (!text.empty() && text.front() == '@') {
        ref.kind = ContentRef::Kind::Object;
        std::string_view body = text.substr(1);
        // "@a/b#Door" gives the component "Door" and the target "a/b". The component is cut off
        // first, so a '/' after the '#' does not make the reference a path.
        if (const std::size_t hash = body.find('#'); hash != std::string_view::npos) {
            ref.component = std::string(body.substr(hash + 1));
            body = body.substr(0, hash);
            if (ref.component.empty()) {
                ref.kind = ContentRef::Kind::Invalid;
                ref.error = cat("expected a component type after '#' in \"", text, '"');
                return ref;
            }
        }
        ref.target = std::string(body);
        ref.byPath = body.find('/') != std::string_view::npos;
        // Catches "@", "@/a", "@a/" and "@a//b", which each leave a name empty.
        const bool emptyName = body.empty() || body.front() == '/' || body.back() == '/' ||
                               body.find("//") != std::string_view::npos;
        if (emptyName) {
            ref.kind = ContentRef::Kind::Invalid;
            ref.error = body.empty() ? cat("expected an id or a path after '@' in \"", text, '"')
                                     : cat("empty name in the path \"", text, '"');
        }
        return ref;
    }
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
        // A colon alone proves nothing: text that does not start with an asset prefix falls
        // through and stays plain text.
        if (auto kind = assetKindFromPrefix(text.substr(0, colon))) {
            ref.kind = ContentRef::Kind::Asset;
            ref.asset = *kind;
            ref.target = std::string(text.substr(colon + 1));
            if (ref.target.empty()) {
                ref.kind = ContentRef::Kind::Invalid;
                ref.error =
                    cat("expected a ", assetKindName(*kind), " name after \"", assetPrefix(*kind), ":\"");
            }
            return ref;
        }
    }
    ref.target = std::string(text);
    return ref;
}

ResolvedRef resolveObjectRef(const SceneDesc& scene, const ContentRef& ref, int scope) {
    ResolvedRef out;
    if (ref.kind != ContentRef::Kind::Object) {
        out.error = ref.kind == ContentRef::Kind::Invalid ? ref.error : "not an object reference";
        return out;
    }
    if (ref.byPath) {
        out.object = scene.findPath(ref.target, scope);
        if (out.object < 0) out.error = cat("no object at \"", ref.target, '"');
    } else {
        out.object = scene.findId(ref.target, scope);
        if (out.object < 0) out.object = scene.findPath(ref.target, scope);
        if (out.object < 0) out.error = cat("no object with id or name \"", ref.target, '"');
    }
    if (out.object < 0 || ref.component.empty()) return out;
    const auto& components = scene.objects[static_cast<std::size_t>(out.object)].components;
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i].type == ref.component) {
            out.component = static_cast<int>(i);
            return out;
        }
    }
    // The object index stays set although the component was not found, so callers must test ok()
    // and not the index.
    out.error = cat('"', ref.target, "\" has no ", ref.component, " component");
    return out;
}

} // namespace gloam
