// The shipped help pages: a contents page and one rules topic per game of the
// catalogue (topic number = catalogue index + 1), titled with the game's name,
// linked both ways, with no link to a page that is not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Catalogue.h"

#ifndef CORVALEN_HELP_DIR
#error "CORVALEN_HELP_DIR must name the help folder"
#endif

namespace corvalen {
namespace {

namespace fs = std::filesystem;

const fs::path kHelpDir{CORVALEN_HELP_DIR};
constexpr const char* kContents = "index.html";

std::string TopicFile(std::size_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "topic%02zu.html", index + 1);
    return name;
}

// The page's text, or empty when it cannot be read.
std::string ReadPage(const std::string& file) {
    std::ifstream in(kHelpDir / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// The text of the first <tag ...>...</tag> of the page, trimmed; "<none>" when absent.
std::string FirstElementText(const std::string& page, const std::string& tag) {
    const std::string lower = Lower(page);
    std::size_t open = lower.find("<" + tag + ">");
    if (open == std::string::npos) open = lower.find("<" + tag + " ");
    if (open == std::string::npos) return "<none>";
    const std::size_t start = lower.find('>', open) + 1;
    const std::size_t end = lower.find("</" + tag + ">", start);
    if (end == std::string::npos) return "<none>";
    return Trim(page.substr(start, end - start));
}

struct Link {
    std::string target;  // the attribute's value
    std::string text;    // for <a href>: the anchor's text up to </a>
};

// Every href="..." and src="..." value of the page (either quote), in page order.
std::vector<Link> Links(const std::string& page) {
    const std::string lower = Lower(page);
    std::vector<Link> links;
    for (const std::string attr : {"href=", "src="}) {
        for (std::size_t at = lower.find(attr); at != std::string::npos; at = lower.find(attr, at + 1)) {
            const std::size_t quote = at + attr.size();
            if (quote >= page.size() || (page[quote] != '"' && page[quote] != '\'')) {
                links.push_back({"<unquoted>", {}});
                continue;
            }
            const std::size_t close = page.find(page[quote], quote + 1);
            if (close == std::string::npos) {
                links.push_back({"<unterminated>", {}});
                continue;
            }
            Link link{page.substr(quote + 1, close - quote - 1), {}};
            const std::size_t tagEnd = page.find('>', close);
            const std::size_t anchorEnd = lower.find("</a>", close);
            if (attr == "href=" && tagEnd != std::string::npos && anchorEnd != std::string::npos)
                link.text = Trim(page.substr(tagEnd + 1, anchorEnd - tagEnd - 1));
            links.push_back(link);
        }
    }
    return links;
}

std::vector<std::string> AllPages() {
    std::vector<std::string> pages{kContents};
    for (std::size_t i = 0; i < Catalogue().size(); ++i) pages.push_back(TopicFile(i));
    return pages;
}

TEST(HelpPages, ContentsAndEveryTopicExist) {
    EXPECT_TRUE(fs::is_regular_file(kHelpDir / kContents)) << kHelpDir / kContents;
    for (std::size_t i = 0; i < Catalogue().size(); ++i)
        EXPECT_TRUE(fs::is_regular_file(kHelpDir / TopicFile(i))) << TopicFile(i) << " for " << Catalogue()[i].name;
    EXPECT_EQ(FirstElementText(ReadPage(kContents), "title"), "Corvalen Help");
}

TEST(HelpPages, ContentsLinksEveryTopicByNameInCatalogueOrder) {
    const std::vector<Link> links = Links(ReadPage(kContents));
    std::ptrdiff_t previous = -1;
    for (std::size_t i = 0; i < Catalogue().size(); ++i) {
        const std::string file = TopicFile(i);
        const auto found =
            std::find_if(links.begin(), links.end(), [&](const Link& l) { return l.target == file; });
        if (found == links.end()) {
            ADD_FAILURE() << "the contents page has no link to " << file;
            continue;
        }
        EXPECT_EQ(found->text, Catalogue()[i].name) << file;
        const std::ptrdiff_t position = found - links.begin();
        EXPECT_GT(position, previous) << file << " is out of catalogue order";
        previous = position;
    }
    const auto topics = std::count_if(links.begin(), links.end(), [](const Link& l) {
        return l.target.size() == 12 && l.target.starts_with("topic") && l.target.ends_with(".html");
    });
    EXPECT_EQ(static_cast<std::size_t>(topics), Catalogue().size()) << "topic links on the contents page";
}

TEST(HelpPages, EachTopicIsTitledWithItsGameAndLinksBackToTheContents) {
    for (std::size_t i = 0; i < Catalogue().size(); ++i) {
        const std::string file = TopicFile(i);
        const std::string page = ReadPage(file);
        const std::string name{Catalogue()[i].name};
        EXPECT_EQ(FirstElementText(page, "title"), name) << file;
        EXPECT_EQ(FirstElementText(page, "h1"), name) << file;
        const std::vector<Link> links = Links(page);
        EXPECT_TRUE(std::any_of(links.begin(), links.end(), [](const Link& l) { return l.target == kContents; }))
            << file << " has no link back to " << kContents;
    }
}

// Pages are self-contained: every link names a page of the help folder
// (optionally with a #fragment); nothing outside it, no scheme, no folder.
TEST(HelpPages, NoLinkLeadsToAMissingFile) {
    for (const std::string& file : AllPages()) {
        const std::vector<Link> links = Links(ReadPage(file));
        EXPECT_FALSE(links.empty()) << file << " has no links at all";
        for (const Link& link : links) {
            const std::string target = link.target.substr(0, link.target.find('#'));
            if (target.empty() && !link.target.empty()) continue;  // a fragment of this page
            const bool plainName = !target.empty() && target.find_first_of(":/\\") == std::string::npos;
            EXPECT_TRUE(plainName && fs::is_regular_file(kHelpDir / target))
                << file << " links to \"" << link.target << "\"";
        }
    }
}

// The page's text with every run of blanks and line breaks as one blank.
std::string Flowing(const std::string& page) {
    std::string text;
    for (const char c : page) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (!blank) text += c;
        else if (!text.empty() && text.back() != ' ') text += ' ';
    }
    return text;
}

// Rules pages that say what the window does where a one-line summary of the
// rules would mislead.
TEST(HelpPages, RulesPagesSayWhatTheWindowDoes) {
    struct Case {
        const char* game;
        const char* says;
        const char* neverSays;
    };
    const Case cases[] = {
        {"Suits", "The win can come while the last row of four is still in the stock",
         "the stock is empty and one card of each suit remains"},
    };
    for (const Case& c : cases) {
        const auto game = std::find_if(Catalogue().begin(), Catalogue().end(),
                                       [&](const auto& entry) { return entry.name == std::string_view(c.game); });
        ASSERT_NE(game, Catalogue().end()) << c.game;
        const std::string page = Flowing(ReadPage(TopicFile(static_cast<std::size_t>(game - Catalogue().begin()))));
        EXPECT_NE(page.find(c.says), std::string::npos) << c.game << " should say: " << c.says;
        EXPECT_EQ(page.find(c.neverSays), std::string::npos) << c.game << " should not say: " << c.neverSays;
    }
}

}  // namespace
}  // namespace corvalen
