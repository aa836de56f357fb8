/*
 * Feeds short JSON texts to parseJson and checks both the value it returns and the problems it
 * writes into the ContentErrors passed to it. A text that cannot be parsed gives no value and a
 * problem with line and column, while a repeated key still gives a value and is reported by its
 * path in the document. The last test goes one step further and walks a parsed value with
 * ContentReader, whose failed reads add to that same kind of list. The tests therefore look at the
 * returned value and the list together, since a value alone does not mean the list is empty.
 */
#include "platform/content/content_reader.h"
#include "platform/content/json_parse.h"

#include <gtest/gtest.h>

#include <string>

namespace gloam {
namespace {

TEST(JsonParse, CommentsAreAllowedAndOrderIsKept) {
    ContentErrors errors;
    const auto v = parseJson(R"(// a level
        { "b": 1, /* inline */ "a": [true, 2.5, "x", null] // trailing
        })",
                             "scenes/a.json", errors);
    ASSERT_TRUE(v) << errors.toString();
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(v->asObject().size(), 2u);
    // Members are found by position here because "b" is written before "a": a container sorted by
    // key would put "a" first.
    EXPECT_EQ(v->asObject()[0].key, "b");
    EXPECT_TRUE(v->find("b")->isInteger());
    const auto& a = v->find("a")->asArray();
    ASSERT_EQ(a.size(), 4u);
    EXPECT_TRUE(a[0].asBool());
    EXPECT_FALSE(a[1].isInteger());
    EXPECT_DOUBLE_EQ(a[1].asNumber(), 2.5);
    EXPECT_EQ(a[2].asString(), "x");
    EXPECT_TRUE(a[3].isNull());
}

TEST(JsonParse, SyntaxErrorGivesFileLineAndColumn) {
    ContentErrors errors;
    // The stray bracket is on the third line after two spaces, "b" in quotes, a colon and a space,
    // which is 2 + 3 + 1 + 1 = 7 characters, so it is column 8.
    const auto v = parseJson("{\n  \"a\": 1,\n  \"b\": ]\n}", "prefabs/door.json", errors);
    EXPECT_FALSE(v);
    ASSERT_EQ(errors.size(), 1u);
    const ContentError& e = errors.list()[0];
    EXPECT_EQ(e.file, "prefabs/door.json");
    EXPECT_EQ(e.line, 3);
    EXPECT_EQ(e.column, 8);
    // rfind with position 0 tests for a prefix, which leaves the parser's own wording after
    // "invalid JSON: " open.
    EXPECT_EQ(e.toString().rfind("prefabs/door.json:3:8: invalid JSON: ", 0), 0u) << e.toString();
}

TEST(JsonParse, EmptyAndTruncatedTextAreErrors) {
    // Nothing at all, blanks, a text that ends inside a list, and a complete value followed by
    // more text. Even the empty text has to give a line of 1 or more.
    for (const char* text : {"", "   ", "{\"a\": [1, 2", "{\"a\": 1} extra"}) {
        ContentErrors errors;
        EXPECT_FALSE(parseJson(text, "x.json", errors)) << text;
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_GT(errors.list()[0].line, 0) << text;
    }
}

TEST(JsonParse, RepeatedKeyIsReportedAtItsPathAndTheFirstKept) {
    ContentErrors errors;
    const auto v = parseJson(R"({"objects": [{"name": "A"}, {"name": "B", "speed": 1, "speed": {"x": 2}}]})",
                             "scenes/a.json", errors);
    ASSERT_TRUE(v);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.list()[0].toString(), "scenes/a.json: $.objects[1].speed: duplicate key \"speed\"");
    // The second "speed" is an object, so reading the integer 1 shows that the first was kept. The
    // size of 2 counts "name" and one "speed".
    EXPECT_EQ(v->find("objects")->asArray()[1].find("speed")->asInteger(), 1);
    EXPECT_EQ(v->find("objects")->asArray()[1].size(), 2u);
}

TEST(JsonParse, DeepNestingIsRefusedNotCrashedOn) {
    ContentErrors errors;
    // The brackets are balanced, so depth is the one thing wrong with this text.
    const std::string text = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(parseJson(text, "deep.json", errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.list()[0].message.find("nested deeper"), std::string::npos);
}

TEST(ContentErrors, LimitStopsCollectingAndRepeatsAreKeptOnce) {
    ContentErrors all;
    all.add("a.json", "$.x", "bad");
    // Same file, path and message as the line before, so it is dropped. The next one differs in
    // its path alone and counts as a second problem.
    all.add("a.json", "$.x", "bad");
    all.add("a.json", "$.y", "bad");
    EXPECT_EQ(all.size(), 2u);
    EXPECT_FALSE(all.full());

    // With a limit of 1 the list is full after the first add, and the second problem is discarded
    // instead of replacing the first.
    ContentErrors first(1);
    first.add("a.json", "$.x", "bad");
    first.add("a.json", "$.y", "worse");
    EXPECT_TRUE(first.full());
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first.toString(), "a.json: $.x: bad\n");
}

TEST(ContentReader, PathsAndMessagesNameThePlaceAndTheExpectation) {
    ContentErrors errors;
    const auto v = parseJson(R"({"objects": [{"speed": "fast", "layer": 40, "colour": [1, 0, 0],
                                  "color": [2, 0, 0], "tint": "#ff000080", "pos": [1, 2],
                                  "door.locked": 3}]})",
                             "scenes/level1.json", errors);
    ASSERT_TRUE(v);
    ContentReader root(*v, "scenes/level1.json", "$", errors);
    // The reader extends its path at each step, from "$" to "$.objects" to "$.objects[0]", and the
    // expected messages below start from there.
    ContentReader obj = root.member("objects")->elements()[0];
    float speed = 1;
    int layer = 0;
    Color color, tint;
    Vec3 pos;
    EXPECT_FALSE(obj.read("speed", speed));
    // A failed read leaves the variable alone, so a default set beforehand survives.
    EXPECT_FLOAT_EQ(speed, 1);
    EXPECT_FALSE(obj.read("layer", layer, 0, 31));
    EXPECT_FALSE(obj.read("color", color));
    EXPECT_TRUE(obj.read("tint", tint));
    // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(tint.a, 128 / 255.0f, 1e-6);
    EXPECT_FALSE(obj.read("pos", pos));
    std::string name;
    EXPECT_FALSE(obj.require("name", name));
    // This has to follow the reads, because it reports the keys that were not asked for. "color"
    // was asked for and is not reported again although its read failed, while "colour" is.
    obj.rejectUnknown();

    std::vector<std::string> got;
    for (const ContentError& e : errors.list())
        got.push_back(e.toString());
    // Problems come in the order of the calls above. A key with a dot in it is written as
    // ["door.locked"], since ".door.locked" would look like two steps.
    const std::vector<std::string> want = {
        "scenes/level1.json: $.objects[0].speed: expected a number, got \"fast\"",
        "scenes/level1.json: $.objects[0].layer: expected an integer from 0 to 31, got 40",
        "scenes/level1.json: $.objects[0].color: expected a colour [r, g, b] or [r, g, b, a] of numbers from "
        "0 to 1, "
        "or \"#rrggbb\", got an array",
        "scenes/level1.json: $.objects[0].pos: expected 3 numbers [x, y, z], got an array",
        "scenes/level1.json: $.objects[0]: missing field \"name\"",
        "scenes/level1.json: $.objects[0].colour: unknown field \"colour\"",
        "scenes/level1.json: $.objects[0][\"door.locked\"]: unknown field \"door.locked\"",
    };
    EXPECT_EQ(got, want);
}

} // namespace
} // namespace gloam
