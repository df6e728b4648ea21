// html, wordcount
#include "command.h"
#include "text/html_page.h"
#include "text/word_count.h"

namespace moravel::cli {
namespace {

// Without --title the page title is empty.
const CommandRegistrar html({"html", {}, "the page that Save as HTML writes",
                             {{"title", true, "the page title (the file's path)"}},
                             [](CommandContext& c) { c.setText(htmlPage(c.textValue("title", u""), c.input)); }});

// The message is stored with setReport, unlike the converted texts that go through setText.
const CommandRegistrar wordcount({"wordcount", {}, "the word-count message text", {},
                                  [](CommandContext& c) { c.setReport(wordCountMessage(countWords(c.input))); }});

}  // namespace
}  // namespace moravel::cli
