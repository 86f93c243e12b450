// The catalogue is the one list of games: its rows are unique and found by
// name, Start takes its count and names from it, and the texts shipped beside
// the program (AppStream file, man page, help contents, desktop entry, package
// summary) name the same games in the same order and count them alike.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "support/Harness.h"

#ifndef CORVALEN_SOURCE_DIR
#error "CORVALEN_SOURCE_DIR must name the source tree"
#endif

namespace corvalen {
namespace {

// The file's text, or empty when it cannot be read.
std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(CORVALEN_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text with every run of blanks and line breaks as one blank.
std::string Flowing(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (!blank) out += c;
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    return out;
}

std::vector<std::string> Names() { return {kCatalogueNames.begin(), kCatalogueNames.end()}; }

TEST(Catalogue, EveryRowIsItsOwnGameFoundByItsName) {
    std::set<std::string_view> windows;
    for (std::size_t i = 0; i < Catalogue().size(); ++i) {
        const CatalogueEntry& entry = Catalogue()[i];
        SCOPED_TRACE(std::string(entry.name));
        EXPECT_FALSE(entry.name.empty());
        EXPECT_EQ(CatalogueIndex(entry.name), static_cast<int>(i));  // the first row of that name
        EXPECT_TRUE(entry.window.starts_with("frm")) << entry.window;
        EXPECT_TRUE(windows.insert(entry.window).second) << entry.window << " in two rows";
    }
    for (const char* unknown : {"", "golf", "Golf ", "Pyramid 3"}) EXPECT_EQ(CatalogueIndex(unknown), -1) << unknown;

    testing::Harness h;
    EXPECT_EQ(static_cast<std::size_t>(Start::GameCount), Catalogue().size());
    EXPECT_EQ(std::vector<std::string>(h.start.GameNames.begin(), h.start.GameNames.end()), Names());
    EXPECT_FALSE(MakeGame(-1, h.start));
    EXPECT_FALSE(MakeGame(Start::GameCount, h.start));
}

TEST(CatalogueTexts, AppStreamDescriptionListsEveryGameInOrder) {
    const std::string xml = ReadSource("data/com.tamberlyn.Corvalen.metainfo.xml");
    const std::size_t begin = xml.find("<description>");
    ASSERT_NE(begin, std::string::npos);
    const std::string description = xml.substr(begin, xml.find("</description>", begin) - begin);
    std::vector<std::string> items;
    const std::regex item(R"(<li>\s*([^<]*?)\s*</li>)");
    for (auto m = std::sregex_iterator(description.begin(), description.end(), item); m != std::sregex_iterator(); ++m)
        items.push_back((*m)[1]);
    EXPECT_EQ(items, Names());
}

TEST(CatalogueTexts, ManPageNamesEveryGameInOrder) {
    const std::string page = Flowing(ReadSource("packaging/corvalen.6.in"));
    std::string expected = "The games are ";
    const std::vector<std::string> names = Names();
    for (std::size_t i = 0; i < names.size(); ++i)
        expected += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    expected += '.';
    const std::size_t begin = page.find("The games are ");
    ASSERT_NE(begin, std::string::npos);
    EXPECT_EQ(page.substr(begin, page.find('.', begin) + 1 - begin), expected);
}

// "25 patience games", "The 25 games": every count these texts give is the catalogue's.
TEST(CatalogueTexts, CountsAreTheCatalogues) {
    const std::regex count(R"((\d+) patience|The (\d+) games)");
    for (const char* file : {"data/com.tamberlyn.Corvalen.metainfo.xml", "data/com.tamberlyn.Corvalen.desktop",
                             "packaging/corvalen.6.in", "assets/help/index.html", "cmake/Package.cmake"}) {
        const std::string text = Flowing(ReadSource(file));
        int found = 0;
        for (auto m = std::sregex_iterator(text.begin(), text.end(), count); m != std::sregex_iterator(); ++m, ++found)
            EXPECT_EQ(std::stoul((*m)[1].matched ? (*m)[1].str() : (*m)[2].str()), Catalogue().size())
                << file << ": \"" << m->str() << "\"";
        EXPECT_GT(found, 0) << file << " gives no count";
    }
}

}  // namespace
}  // namespace corvalen
