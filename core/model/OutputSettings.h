#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/foundation/Describe.h"
#include "core/model/FieldDefinition.h"
#include "core/model/OutputFormat.h"
#include "core/model/TemplatePlaceholders.h"

namespace Quorvex::Core {

// What a profile produces: the output file name, the mail subject and body
// (templates with placeholders), and settings only the document writer reads.
class OutputSettings {
public:
    // "{YR4}{MON}{DAY}_{QUEUE}_{D_KEY}": sorts by date, then queue and key.
    static std::string DefaultFileNameTemplate()
    {
        using namespace TemplatePlaceholders;
        return Placeholder(Year4) + Placeholder(Month) + Placeholder(Day) + "_" + Placeholder(QueueName) + "_" +
            Placeholder(DocumentKey);
    }
    // "{QUEUE} {D_KEY}"
    static std::string DefaultSubjectTemplate()
    {
        using namespace TemplatePlaceholders;
        return Placeholder(QueueName) + " " + Placeholder(DocumentKey);
    }

    OutputFormat Format {OutputFormat::Default};
    std::optional<std::string> Directory {};
    std::optional<std::string> FileNameTemplate {DefaultFileNameTemplate()};
    std::optional<std::string> SubjectTemplate {DefaultSubjectTemplate()};
    std::optional<std::string> BodyTemplate {}; // none: the engine's built-in body
    std::optional<std::string> ExtraText1 {}; // carried for the document writer
    bool ExtraOption {true}; // carried for the document writer
    std::optional<std::string> ExtraText2 {}; // for OutputFormat::FieldList
    std::vector<FieldDefinition> Fields {}; // for OutputFormat::FieldList
};
QUORVEX_DESCRIBE(OutputSettings,
                 (Format, Directory, FileNameTemplate, SubjectTemplate, BodyTemplate, ExtraText1, ExtraOption,
                  ExtraText2, Fields))

} // namespace Quorvex::Core
