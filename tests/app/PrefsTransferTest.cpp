// Saved state carried between machines and brought back after it was set aside: `prefs export`,
// `prefs import` and `prefs restore`, as a player or QA uses them.
#include <fstream>

#include "engine/platform/PreferenceStore.h"
#include "tests/app/CliFixture.h"

namespace {

namespace fs = std::filesystem;

// Moves saved prefs out of a store and back through the command line, and judges the result by
// listing the store before and after. The fixture works below `dir`: data() holds the store, while
// exported and imported files sit beside it and so outlive a wiped data(). Refusals are checked
// twice, by status and message and then by reading a value that must not have changed. The restore
// test builds its set-aside stores first and relies on SetAside() and the listing agreeing on name
// order.
class PrefsTransfer : public CliTest {
  protected:
    fs::path data() const { return dir / "data"; }
    std::string Write(const std::string& name, const std::string& text) {
        const auto path = dir / name;
        // The temporary stream is closed at the end of its statement, so the file is complete
        // before the path is handed out.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::vector<nlohmann::json> List() { return Lines(Cli({"prefs", "list"}).out); }
    // Directory order is unspecified, so the names are sorted; the time in each name then puts the
    // oldest first.
    std::vector<std::string> SetAside() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(data()))
            if (e.path().filename().string().starts_with("prefs.db.damaged-"))
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PrefsTransfer, AnExportImportsIntoAnotherDataDirectoryTypeForType) {
    ASSERT_EQ(Cli({"prefs", "set", "int", "SoftCurrency", "-2147483648"}).status, 0);
    ASSERT_EQ(Cli({"prefs", "set", "float", "Volume", "0.3"}).status, 0);
    ASSERT_EQ(Cli({"prefs", "set", "string", "PlayerName", "Zoë \"the guard\""}).status, 0);
    // A string that looks like a number has to come back as a string, which shows that the type
    // travels with the value.
    ASSERT_EQ(Cli({"prefs", "set", "string", "Number", "12"}).status, 0);
    const auto file = (dir / "save.json").string();
    const auto exported = Cli({"prefs", "export", file});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(Lines(exported.out).at(0)["prefs"], 4);
    const auto before = List();

    // An empty data directory plays the other machine; `Kept` is then a key the file does not
    // hold.
    fs::remove_all(data());
    ASSERT_EQ(Cli({"prefs", "set", "int", "Kept", "7"}).status, 0);
    const auto imported = Cli({"prefs", "import", file});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(Lines(imported.out).at(0)["prefs"], 4);
    auto after = List();
    ASSERT_EQ(after.size(), 5u) << "the keys the file does not name stay";
    std::erase_if(after, [](const nlohmann::json& l) { return l["pref"] == "Kept"; });
    EXPECT_EQ(after, before) << "the same values with the same types";
}

TEST_F(PrefsTransfer, ImportRefusesWhatSetRefusesAndThenWritesNothing) {
    ASSERT_EQ(Cli({"prefs", "set", "int", "SoftCurrency", "100"}).status, 0);
    // 999 differs from the saved 100, so an import that wrote entries as it went would be noticed.
    const std::string good = R"({"pref": "SoftCurrency", "type": "int", "value": 999})";
    struct Case {
        const char* name;
        std::string entry;  // after a good one
        const char* said;
    };
    // Each entry follows the good one, so the error has to name entry 2. The escaped key is the
    // form the tool prints for bytes that are not UTF-8, and import refuses it instead of turning
    // it back.
    const Case cases[] = {
        {"an int past 32 bits", R"({"pref": "A", "type": "int", "value": 2147483648})",
         "is not an int"},
        {"a fraction for an int", R"({"pref": "A", "type": "int", "value": 1.5})",
         "is an int but its value is 1.5"},
        {"text for a float", R"({"pref": "A", "type": "float", "value": "0.5"})",
         "is a float but its value"},
        {"a float past a float's range", R"({"pref": "A", "type": "float", "value": 1e39})",
         "is not a float"},
        {"an unknown type", R"({"pref": "A", "type": "double", "value": 1})", "unknown type"},
        {"an empty key", R"({"pref": "", "type": "int", "value": 1})", "the key is empty"},
        {"bytes that are not UTF-8",
         R"({"pref": "A\\xFF", "type": "int", "value": 1, "escaped": true})", "not UTF-8"},
        {"no value", R"({"pref": "A", "type": "int"})", "is not {"},
        {"a key twice", good, "is there twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = Write("import.json", "{\"prefs\": [" + good + ", " + c.entry + "]}");
        const auto r = Cli({"prefs", "import", file});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("entry 2"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(Lines(Cli({"prefs", "get", "SoftCurrency"}).out).at(0)["value"], 100)
            << "the good entry before it was not written either";
    }
    // Broken JSON, a `prefs` that is not a list and a top level that is not an object have no
    // entry to name, so the message is checked for the file.
    for (const char* text : {"{", R"({"prefs": 5})", "[]"}) {
        SCOPED_TRACE(text);
        const auto r = Cli({"prefs", "import", Write("import.json", text)});
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("import.json"), std::string::npos) << r.err;
    }
    EXPECT_EQ(Cli({"prefs", "import", (dir / "absent.json").string()}).status, 2);
    EXPECT_EQ(Cli({"prefs", "import", dir.string()}).status, 2) << "a directory";
}

TEST_F(PrefsTransfer, AnExportThatDidNotReachTheDiskIsNotReportedAsWritten) {
    ASSERT_EQ(Cli({"prefs", "set", "int", "SoftCurrency", "100"}).status, 0);
    // /dev/full opens but fails on writing, the second path has no directory, and the last two are
    // the store's own files, which an export would overwrite.
    for (const std::string& file :
         {std::string("/dev/full"), (dir / "missing" / "save.json").string(),
          (data() / "prefs.db").string(), (data() / "prefs.db-wal").string()}) {
        SCOPED_TRACE(file);
        const auto r = Cli({"prefs", "export", file});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
    }
    EXPECT_EQ(Lines(Cli({"prefs", "get", "SoftCurrency"}).out).at(0)["value"], 100);
}

// A prefs.db that was a link (to a save kept elsewhere) is set aside when the game opens it;
// restore says what the set-aside store holds and brings it back, keeping the one in use.
TEST_F(PrefsTransfer, RestoreSaysWhatASetAsideStoreHoldsAndBringsItBack) {
    const auto elsewhere = dir / "elsewhere";
    {
        engine::PreferenceStore kept(elsewhere / "prefs.db", engine::Log::Main());
        ASSERT_TRUE(kept.SetInt("SoftCurrency", 4321));
    }
    ASSERT_EQ(Cli({"prefs", "set", "int", "SoftCurrency", "1"}).status, 0);
    // The `set` above created data(); its file now gives way to the link, and the next `set` opens
    // the link, sets it aside and starts a new store holding `Fresh`.
    fs::remove(data() / "prefs.db");
    fs::create_symlink(elsewhere / "prefs.db", data() / "prefs.db");
    ASSERT_EQ(Cli({"prefs", "set", "int", "Fresh", "5"}).status, 0) << "the link is set aside";
    // Two more with 2020 dates sort before the link, which got its name just now: a copy of the
    // store in use, then a file that is no database.
    fs::copy_file(data() / "prefs.db", data() / "prefs.db.damaged-20200101-000000");
    std::ofstream(data() / "prefs.db.damaged-20200102-000000") << "not a database";
    auto names = SetAside();
    ASSERT_EQ(names.size(), 3u);
    const std::string link = names.back();

    auto listed = Lines(Cli({"prefs", "restore"}).out);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0]["readable"], true);
    EXPECT_EQ(listed[0]["holds"], (nlohmann::json{{"Fresh", 5}}));
    EXPECT_EQ(listed[1]["readable"], false);
    EXPECT_NE(listed[1]["error"].get<std::string>().find("prefs.db.damaged-20200102-000000"),
              std::string::npos)
        << listed[1];
    EXPECT_EQ(listed[2]["setAside"], link);
    EXPECT_EQ(listed[2]["holds"], (nlohmann::json{{"SoftCurrency", 4321}}));
    EXPECT_EQ(SetAside(), names) << "listing changes nothing";

    const auto r = Cli({"prefs", "restore", link});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["holds"], (nlohmann::json{{"SoftCurrency", 4321}}));
    EXPECT_EQ(lines[1]["restored"], link);
    const std::string previous = lines[1]["previous"];
    EXPECT_EQ(List(), Lines(R"({"pref":"SoftCurrency","type":"int","value":4321})"));
    EXPECT_FALSE(fs::is_symlink(data() / "prefs.db")) << "a store of its own, not the link";

    // The store that was in use is set aside in its turn, so the restore can be undone.
    ASSERT_EQ(Cli({"prefs", "restore", previous}).status, 0);
    EXPECT_EQ(Lines(Cli({"prefs", "get", "Fresh"}).out).at(0)["value"], 5);

    const auto unreadable = Cli({"prefs", "restore", "prefs.db.damaged-20200102-000000"});
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_EQ(Lines(Cli({"prefs", "get", "Fresh"}).out).at(0)["value"], 5) << "nothing changed";
    // Neither name is that of a set-aside store: one is the store in use, the other leads out of
    // the data directory.
    EXPECT_EQ(Cli({"prefs", "restore", "prefs.db"}).status, 2) << "not a store set aside";
    EXPECT_EQ(Cli({"prefs", "restore", "../elsewhere/prefs.db"}).status, 2);
}

}  // namespace
