#pragma once
// A client of a public machine-translation web endpoint. Requests run on the
// worker pool; the result arrives as a future (its value, or the error of the
// request or of the reply as a TranslateError). A caller that touches scene
// objects with a result must bring it to the main thread first (RunAction).

#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace Morvane::Utilities {

class TranslateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class WebTranslateAPI {
public:
    // The path and query of a request: source language, target language, text.
    static constexpr const char* urlTemplate = "/translate_a/single?client=gtx&sl={0}&tl={1}&dt=t&q={2}";
    // Joins the texts of a list into one request.
    static constexpr const char* splitMark = "{$$$$$}";

    // The service's address ("https://host"); empty until set. Only https is
    // accepted, except loopback addresses (tests).
    static void SetHost(std::string host);
    static std::string Host();

    static std::future<std::string> TranslateText(std::string sourceLanguage, std::string targetLanguage,
                                                  std::string text);
    // One request for the whole list; fails when the reply does not split back
    // into as many texts as were sent (the service altered a separator).
    static std::future<std::vector<std::string>> TranslateListText(std::string sourceLanguage,
                                                                   std::string targetLanguage,
                                                                   std::vector<std::string> texts);
    // The translation in a reply: the first entries of the segments of the
    // reply's first array, joined. Throws TranslateError for another shape.
    static std::string GetTextTranslatedFromJson(const std::string& json);

    // The whole request address for the given texts.
    static std::string BuildUrl(const std::string& sourceLanguage, const std::string& targetLanguage,
                                const std::string& text);
};

}  // namespace Morvane::Utilities
