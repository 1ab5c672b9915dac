#pragma once

#include "core/foundation/DateTime.h"
#include "core/model/JobInfo.h"

#include <optional>
#include <string>
#include <string_view>

namespace Quorvex::Core {

// Fills the output templates (file name, mail subject and body) and makes an
// expanded name usable as a file name. The placeholders are those of
// TemplatePlaceholders.
class OutputNaming final {
public:
    // Characters a file name must not contain besides NUL and '/': those
    // reserved on other common file systems, so names stay portable, and the
    // carriage return, which can survive inside a print line.
    static constexpr std::string_view ExtraForbiddenFileNameCharacters = "\\:*?\"<>|\r";

    // Replaces each placeholder, key by key in their fixed order, finding
    // them ignoring case; a value inserted by an earlier key is searched by
    // the later ones. A job field that is none gives the empty text. Throws
    // std::invalid_argument when the template is none.
    [[nodiscard]] static std::string ExpandTemplate(const std::optional<std::string>& templateText, const JobInfo& job,
                                                    std::string_view documentKey, DateTime time);

    // Every forbidden character replaced by '_'. The names "." and "..",
    // which would name a directory rather than a file, have their full stops
    // replaced too. Nothing else changes. Throws std::invalid_argument when
    // the name is none.
    [[nodiscard]] static std::string MakeSafeFileName(const std::optional<std::string>& name);
    // The same, made in the name's own text.
    [[nodiscard]] static std::string MakeSafeFileName(std::optional<std::string>&& name);
};

} // namespace Quorvex::Core
