#pragma once
#include <engine/Plist.h>

#include <memory>
#include <string>
#include <string_view>

// A property-list dictionary keyed by upper-case language code ("ES"), one text per language.
// None (null) until read.
using LanguageTextDict = std::shared_ptr<const eng::plist::Dict>;

// The text form of the entry for `language` (upper-cased here); "" when the dictionary is none or
// has no entry for it. A value that is an array or dictionary throws eng::plist::Error.
std::string languageText(const LanguageTextDict& dict, std::string_view language);

// Makes a LanguageTextDict from a value that must be a dictionary (eng::plist::Error otherwise).
LanguageTextDict makeLanguageTextDict(const eng::plist::Value& value);

// ASCII upper case, for language codes; text meant for display uses eng::utf8Upper.
std::string upperAscii(std::string_view text);
