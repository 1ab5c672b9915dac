#include "core/foundation/Json.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace Quorvex::Core {

namespace {

// A path longer than this is shortened in the message (a reply nested
// hundreds of levels deep); Path() keeps it whole.
constexpr std::size_t LongestPathShown = 120;

std::string PathForMessage(const std::string& path)
{
    if (path.size() <= LongestPathShown) {
        return path;
    }
    return path.substr(0, LongestPathShown / 2) + "..." + path.substr(path.size() - LongestPathShown / 2);
}

} // namespace

JsonError::JsonError(std::string path, const std::string& problem)
    : std::runtime_error("JSON " + PathForMessage(path) + ": " + problem)
    , path_(std::move(path))
{
}

namespace JsonDetail {

namespace {

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

std::string OutOfRange(std::int64_t min, std::int64_t max)
{
    return "outside the range " + std::to_string(min) + " to " + std::to_string(max);
}

// Digits with an optional leading minus: the only numeric text accepted.
bool IsIntegerText(const std::string& text)
{
    std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    if (i == text.size()) {
        return false;
    }
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

enum class WholeNumber : std::uint8_t { Fits, Outside, Fraction };

// What a JSON number as written stands for exactly: a whole number within
// [min, max] (then out holds it), one outside, or not a whole number.
WholeNumber WholeNumberOf(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& out)
{
    const auto isDigit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    i += negative ? 1 : 0;
    std::string digits; // of the whole and the fraction part: the value is digits * 10^scale
    std::int64_t scale = 0;
    for (; isDigit(i); ++i) {
        digits += text[i];
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; isDigit(i); ++i) {
            digits += text[i];
            --scale;
        }
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negativeExponent = i < text.size() && text[i] == '-';
        i += i < text.size() && (text[i] == '-' || text[i] == '+') ? 1 : 0;
        std::int64_t exponent = 0;
        for (; isDigit(i); ++i) {
            exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), 1'000'000'000);
        }
        scale += negativeExponent ? -exponent : exponent;
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        out = 0;
        return min <= 0 && max >= 0 ? WholeNumber::Fits : WholeNumber::Outside;
    }
    digits.erase(0, first);
    while (digits.back() == '0') {
        digits.pop_back();
        ++scale;
    }
    if (scale < 0) {
        return WholeNumber::Fraction;
    }
    // Up to 19 digits fit in 64 bits.
    if (static_cast<std::int64_t>(digits.size()) + scale > 19) {
        return WholeNumber::Outside;
    }
    std::uint64_t magnitude = 0;
    for (const char c : digits) {
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    }
    for (std::int64_t k = 0; k < scale; ++k) {
        magnitude *= 10;
    }
    const std::uint64_t limit = negative ? 0ULL - static_cast<std::uint64_t>(min) : static_cast<std::uint64_t>(max);
    if ((negative && min >= 0) || magnitude > limit) {
        return WholeNumber::Outside;
    }
    out = negative ? static_cast<std::int64_t>(0ULL - magnitude) : static_cast<std::int64_t>(magnitude);
    return WholeNumber::Fits;
}

std::size_t HashFolded(std::string_view name) noexcept
{
    std::size_t hash = 14695981039346656037ULL;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(LowerAscii(c))) * 1099511628211ULL;
    }
    return hash;
}

// The length of the well-formed UTF-8 sequence that starts at text[i]; 0 when
// there is none, with `bad` the length of the ill-formed part to replace
// (the longest start of a sequence that cannot be completed, at least 1).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i, std::size_t& bad) noexcept
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t continuation = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuation = 1;
    } else if (lead == 0xE0) {
        continuation = 2;
        low = 0xA0; // no overlong forms
    } else if (lead == 0xED) {
        continuation = 2;
        high = 0x9F; // no surrogates
    } else if (lead >= 0xE1 && lead <= 0xEF) {
        continuation = 2;
    } else if (lead == 0xF0) {
        continuation = 3;
        low = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
        continuation = 3;
    } else if (lead == 0xF4) {
        continuation = 3;
        high = 0x8F; // nothing above U+10FFFF
    } else {
        bad = 1;
        return 0;
    }
    for (std::size_t k = 1; k <= continuation; ++k) {
        if (i + k >= text.size()) {
            bad = k;
            return 0;
        }
        const auto byte = static_cast<unsigned char>(text[i + k]);
        if (byte < low || byte > high) {
            bad = k;
            return 0;
        }
        low = 0x80;
        high = 0xBF;
    }
    return continuation + 1;
}

// A string value for a message, cut to a readable length at a character
// boundary.
std::string QuoteForMessage(const std::string& text)
{
    std::string quoted = Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
    if (quoted.size() > 40) {
        std::size_t cut = 37;
        while (cut > 0 && (static_cast<unsigned char>(quoted[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        quoted = quoted.substr(0, cut) + "...";
    }
    return quoted;
}

} // namespace

std::string CamelCase(std::string_view name)
{
    std::string result(name);
    if (!result.empty()) {
        result[0] = LowerAscii(result[0]);
    }
    return result;
}

bool NameMatches(std::string_view declared, std::string_view given)
{
    if (declared.size() != given.size()) {
        return false;
    }
    for (std::size_t i = 0; i < declared.size(); ++i) {
        if (LowerAscii(declared[i]) != LowerAscii(given[i])) {
            return false;
        }
    }
    return true;
}

bool IsValidUtf8(std::string_view text) noexcept
{
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t bad = 0;
        const std::size_t length = Utf8SequenceAt(text, i, bad);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string ValidUtf8(std::string_view text)
{
    static constexpr std::string_view Replacement = "\xEF\xBF\xBD";
    std::string result;
    result.reserve(text.size() + 8);
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t bad = 0;
        const std::size_t length = Utf8SequenceAt(text, i, bad);
        if (length == 0) {
            result += Replacement;
            i += bad;
        } else {
            result.append(text.substr(i, length));
            i += length;
        }
    }
    return result;
}

std::string DescribeValue(const Value& value)
{
    switch (value.Kind) {
    case ValueKind::Null:
        return "null";
    case ValueKind::Boolean:
        return value.Boolean ? "true" : "false";
    case ValueKind::String:
        return "the string " + QuoteForMessage(*value.Text);
    case ValueKind::Integer:
        return "the number " + std::to_string(value.Integer);
    case ValueKind::Unsigned:
        return "the number " + std::to_string(value.Unsigned);
    case ValueKind::Float:
        return "the number " + Json(value.Float).dump();
    case ValueKind::Object:
        return "an object";
    case ValueKind::Array:
        return "an array";
    }
    return "an unsupported value";
}

bool ReadInteger(const Value& value, Reader& reader, std::int64_t min, std::int64_t max, std::int64_t& out)
{
    switch (value.Kind) {
    case ValueKind::Unsigned:
        if (value.Unsigned > static_cast<std::uint64_t>(max)) {
            reader.Fail(std::to_string(value.Unsigned) + " is " + OutOfRange(min, max));
            return false;
        }
        out = static_cast<std::int64_t>(value.Unsigned);
        return true;
    case ValueKind::Integer:
        if (value.Integer < min || value.Integer > max) {
            reader.Fail(std::to_string(value.Integer) + " is " + OutOfRange(min, max));
            return false;
        }
        out = value.Integer;
        return true;
    case ValueKind::Float: {
        const double number = value.Float;
        if (value.Number != nullptr && !value.Number->empty()) {
            // Decided by the number as written: its double may have lost the
            // fraction or the last digits.
            switch (WholeNumberOf(*value.Number, min, max, out)) {
            case WholeNumber::Fits:
                return true;
            case WholeNumber::Fraction:
                reader.Fail("expected a whole number, got " + Json(number).dump());
                return false;
            case WholeNumber::Outside:
                reader.Fail(Json(number).dump() + " is " + OutOfRange(min, max));
                return false;
            }
        }
        if (std::trunc(number) != number) {
            reader.Fail("expected a whole number, got " + Json(number).dump());
            return false;
        }
        // max + 1 is a power of two, which a double holds exactly where it
        // may not hold max (2^63 - 1).
        const double end = static_cast<double>(max / 2 + 1) * 2.0;
        if (!(number >= static_cast<double>(min) && number < end)) {
            reader.Fail(Json(number).dump() + " is " + OutOfRange(min, max));
            return false;
        }
        out = static_cast<std::int64_t>(number);
        return true;
    }
    case ValueKind::String: {
        const std::string& text = *value.Text;
        if (!IsIntegerText(text)) {
            reader.Fail("expected a whole number, got " + DescribeValue(value));
            return false;
        }
        errno = 0;
        const long long number = std::strtoll(text.c_str(), nullptr, 10);
        if (errno == ERANGE || number < min || number > max) {
            reader.Fail("\"" + text + "\" is " + OutOfRange(min, max));
            return false;
        }
        out = number;
        return true;
    }
    default:
        reader.Fail("expected a whole number, got " + DescribeValue(value));
        return false;
    }
}

bool ReadDouble(const Value& value, Reader& reader, double& out)
{
    switch (value.Kind) {
    case ValueKind::Integer:
        out = static_cast<double>(value.Integer);
        return true;
    case ValueKind::Unsigned:
        out = static_cast<double>(value.Unsigned);
        return true;
    case ValueKind::Float:
        out = value.Float;
        return true;
    case ValueKind::String: {
        const std::string& text = *value.Text;
        char* end = nullptr;
        errno = 0;
        const double number = std::strtod(text.c_str(), &end);
        if (!text.empty() && end == text.c_str() + text.size() && errno != ERANGE && std::isfinite(number)) {
            out = number;
            return true;
        }
        break;
    }
    default:
        break;
    }
    reader.Fail("expected a number, got " + DescribeValue(value));
    return false;
}

void ReadDateTime(const Value& value, Reader& reader, DateTime& out)
{
    if (value.Kind != ValueKind::String) {
        reader.Fail("expected a date and time, got " + DescribeValue(value));
        return;
    }
    const auto read = TryParseIso8601(*value.Text);
    if (!read) {
        reader.Fail("\"" + *value.Text + "\" is not an ISO 8601 date and time in the years 1 to 9999");
        return;
    }
    out = *read;
}

void AcceptJson(void* target, Value& value, Reader& reader)
{
    Json& out = *static_cast<Json*>(target);
    switch (value.Kind) {
    case ValueKind::Null:
        out = nullptr;
        break;
    case ValueKind::Boolean:
        out = value.Boolean;
        break;
    case ValueKind::Integer:
        out = value.Integer;
        break;
    case ValueKind::Unsigned:
        out = value.Unsigned;
        break;
    case ValueKind::Float:
        out = value.Float;
        break;
    case ValueKind::String:
        out = *value.Text;
        break;
    case ValueKind::Object:
        out = Json::object();
        reader.PushJson(&out);
        break;
    case ValueKind::Array:
        out = Json::array();
        reader.PushJson(&out);
        break;
    }
}

// ---- RecordTable ------------------------------------------------------------

RecordTable::RecordTable(std::vector<MemberEntry> members, void (*complete)(void*, std::uint64_t))
    : Complete(complete)
    , members_(std::move(members))
{
    std::size_t size = 4;
    while (size < members_.size() * 2) {
        size *= 2;
    }
    buckets_.assign(size, 0);
    mask_ = size - 1;
    for (std::size_t i = 0; i < members_.size(); ++i) {
        MemberEntry& member = members_[i];
        member.Folded = member.JsonName;
        for (char& c : member.Folded) {
            c = LowerAscii(c);
        }
        if (Find(member.Folded) != nullptr) {
            continue; // an earlier member has this name
        }
        std::size_t bucket = HashFolded(member.Folded) & mask_;
        while (buckets_[bucket] != 0) {
            bucket = (bucket + 1) & mask_;
        }
        buckets_[bucket] = static_cast<std::uint8_t>(i + 1);
    }
}

const MemberEntry* RecordTable::Find(std::string_view name) const noexcept
{
    std::size_t bucket = HashFolded(name) & mask_;
    while (buckets_[bucket] != 0) {
        const MemberEntry& member = members_[buckets_[bucket] - 1];
        if (member.Folded.size() == name.size()) {
            bool same = true;
            for (std::size_t i = 0; i < name.size() && same; ++i) {
                same = member.Folded[i] == LowerAscii(name[i]);
            }
            if (same) {
                return &member;
            }
        }
        bucket = (bucket + 1) & mask_;
    }
    return nullptr;
}

// ---- Reader -----------------------------------------------------------------

namespace {

// A JSON object gets an index of its member names once it has this many.
constexpr std::size_t IndexedMembersFrom = 16;

} // namespace

Reader::~Reader() = default;

void Reader::ReadText(std::string_view text)
{
    textSize_ = text.size();
    Json::sax_parse(text.data(), text.data() + text.size(), this);
    Finish();
}

void Reader::ReadValue(const Json& json)
{
    // The value is walked with a stack of its own, so that a deep value
    // built by a caller cannot exhaust the call stack.
    struct Level {
        const Json* Container;
        Json::const_iterator Next;
    };
    std::vector<Level> levels;
    std::string text;
    const std::string noText;
    const auto emit = [&](const Json& value) -> bool {
        switch (value.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded:
            return null();
        case Json::value_t::boolean:
            return boolean(value.get<bool>());
        case Json::value_t::number_integer:
            return number_integer(value.get<Json::number_integer_t>());
        case Json::value_t::number_unsigned:
            return number_unsigned(value.get<Json::number_unsigned_t>());
        case Json::value_t::number_float:
            return number_float(value.get<Json::number_float_t>(), noText);
        case Json::value_t::string:
            text = value.get_ref<const std::string&>();
            return string(text);
        case Json::value_t::binary: {
            Json::binary_t bytes = value.get_binary();
            return binary(bytes);
        }
        case Json::value_t::object:
            if (!start_object(value.size())) {
                return false;
            }
            levels.push_back({&value, value.begin()});
            return true;
        case Json::value_t::array:
            if (!start_array(value.size())) {
                return false;
            }
            levels.push_back({&value, value.begin()});
            return true;
        }
        return null();
    };
    bool going = emit(json);
    while (going && !levels.empty()) {
        const Json& container = *levels.back().Container;
        if (levels.back().Next == container.end()) {
            going = container.is_object() ? end_object() : end_array();
            levels.pop_back();
            continue;
        }
        const auto item = levels.back().Next++;
        if (container.is_object()) {
            text = item.key();
            going = key(text);
        }
        // May grow the stack: nothing above is used after this.
        going = going && emit(*item);
    }
    Finish();
}

void Reader::Finish()
{
    if (syntaxError_) {
        throw *syntaxError_;
    }
    if (error_) {
        throw *error_;
    }
}

void Reader::Fail(const std::string& problem)
{
    if (!failed_) {
        error_.emplace(CurrentPath(), problem);
        failed_ = true;
    }
}

bool Reader::LimitReached()
{
    if (depth_ < JsonNestingLimit) {
        return false;
    }
    if (!failed_) {
        error_.emplace(CurrentPath(), "nested deeper than " + std::to_string(JsonNestingLimit) + " levels");
        failed_ = true;
    }
    stopped_ = true;
    return true;
}

Reader::Frame& Reader::Push(FrameKind kind, void* target)
{
    if (depth_ == frames_.size()) {
        frames_.emplace_back();
    }
    Frame& frame = frames_[depth_++];
    frame.Kind = kind;
    frame.Target = target;
    frame.Table = nullptr;
    frame.Array = nullptr;
    frame.Map = nullptr;
    frame.Fresh = slotFresh_;
    frame.Slot = nullptr;
    frame.SlotAccept = nullptr;
    frame.SlotFresh = false;
    frame.Member = nullptr;
    frame.Found = 0;
    frame.Count = 0;
    frame.Key.clear();
    frame.Members.reset();
    return frame;
}

void Reader::PushRecord(void* record, const RecordTable& table)
{
    if (!LimitReached()) {
        Push(FrameKind::Record, record).Table = &table;
    }
}

void Reader::PushArray(void* array, const ArrayOps& ops)
{
    if (!LimitReached()) {
        Push(FrameKind::Array, array).Array = &ops;
    }
}

void Reader::PushMap(void* map, const MapOps& ops)
{
    if (!LimitReached()) {
        Push(FrameKind::Map, map).Map = &ops;
    }
}

void Reader::PushJson(Json* container)
{
    if (!LimitReached()) {
        Push(container->is_object() ? FrameKind::JsonObject : FrameKind::JsonArray, container);
    }
}

void Reader::AcceptSkipped(void*, Value& value, Reader& reader)
{
    // Nothing is kept, but the nesting is followed, for the limit and paths.
    if (value.Kind == ValueKind::Object || value.Kind == ValueKind::Array) {
        if (!reader.LimitReached()) {
            reader.Push(value.Kind == ValueKind::Object ? FrameKind::SkipObject : FrameKind::SkipArray, nullptr);
        }
    }
}

Reader::Slot Reader::BeginValue()
{
    if (depth_ == 0) {
        slotFresh_ = true;
        return {root_, rootAccept_};
    }
    Frame& frame = frames_[depth_ - 1];
    switch (frame.Kind) {
    case FrameKind::Record:
    case FrameKind::JsonObject:
        slotFresh_ = frame.SlotFresh;
        return {frame.Slot, frame.SlotAccept};
    case FrameKind::Array:
        ++frame.Count;
        slotFresh_ = true;
        return {frame.Array->Append(frame.Target), frame.Array->Element};
    case FrameKind::Map:
        slotFresh_ = true;
        return {frame.Map->Entry(frame.Target, frame.Key), frame.Map->Element};
    case FrameKind::JsonArray: {
        ++frame.Count;
        auto& items = static_cast<Json*>(frame.Target)->get_ref<Json::array_t&>();
        items.emplace_back();
        slotFresh_ = true;
        return {&items.back(), &AcceptJson};
    }
    case FrameKind::SkipArray:
        ++frame.Count;
        break;
    case FrameKind::SkipObject:
        break;
    }
    slotFresh_ = false;
    return {nullptr, &AcceptSkipped};
}

bool Reader::Dispatch(Value& value)
{
    if (failed_) {
        return !stopped_;
    }
    const std::size_t depth = depth_;
    const Slot slot = BeginValue();
    slot.Accept(slot.Target, value, *this);
    if ((value.Kind == ValueKind::Object || value.Kind == ValueKind::Array) && depth_ == depth && !failed_) {
        // Every target takes an object or array by opening it or refusing it.
        Fail("unexpected " + DescribeValue(value));
    }
    return !stopped_;
}

bool Reader::null()
{
    Value value;
    value.Kind = ValueKind::Null;
    return Dispatch(value);
}

bool Reader::boolean(bool flag)
{
    Value value;
    value.Kind = ValueKind::Boolean;
    value.Boolean = flag;
    return Dispatch(value);
}

bool Reader::number_integer(Json::number_integer_t number)
{
    Value value;
    value.Kind = ValueKind::Integer;
    value.Integer = number;
    return Dispatch(value);
}

bool Reader::number_unsigned(Json::number_unsigned_t number)
{
    Value value;
    value.Kind = ValueKind::Unsigned;
    value.Unsigned = number;
    return Dispatch(value);
}

bool Reader::number_float(Json::number_float_t number, const std::string& text)
{
    Value value;
    value.Kind = ValueKind::Float;
    value.Float = number;
    value.Number = &text;
    return Dispatch(value);
}

bool Reader::string(std::string& text)
{
    Value value;
    value.Kind = ValueKind::String;
    value.Text = &text;
    return Dispatch(value);
}

bool Reader::binary(Json::binary_t&)
{
    // Only a value built in memory can hold bytes; JSON text cannot.
    if (!failed_) {
        BeginValue();
        Fail("expected JSON, got binary data");
    }
    return true;
}

bool Reader::start_object(std::size_t)
{
    Value value;
    value.Kind = ValueKind::Object;
    return Dispatch(value);
}

bool Reader::start_array(std::size_t)
{
    Value value;
    value.Kind = ValueKind::Array;
    return Dispatch(value);
}

bool Reader::End()
{
    if (failed_) {
        return !stopped_;
    }
    Frame& frame = frames_[--depth_];
    if (frame.Kind == FrameKind::Record && frame.Table->Complete != nullptr) {
        frame.Table->Complete(frame.Target, frame.Found);
    }
    frame.Members.reset();
    return true;
}

bool Reader::end_object()
{
    return End();
}

bool Reader::end_array()
{
    return End();
}

bool Reader::key(std::string& name)
{
    if (failed_) {
        return !stopped_;
    }
    Frame& frame = frames_[depth_ - 1];
    switch (frame.Kind) {
    case FrameKind::Record: {
        const MemberEntry* member = frame.Table->Find(name);
        frame.Member = member;
        if (member != nullptr) {
            const std::uint64_t bit = std::uint64_t {1} << member->Index;
            frame.Slot = member->Address(frame.Target);
            frame.SlotAccept = member->Accept;
            frame.SlotFresh = frame.Fresh && (frame.Found & bit) == 0;
            frame.Found |= bit;
        } else {
            frame.Key.assign(name);
            frame.Slot = nullptr;
            frame.SlotAccept = &AcceptSkipped;
            frame.SlotFresh = false;
        }
        break;
    }
    case FrameKind::JsonObject:
        frame.Key.assign(name);
        JsonMemberSlot(frame, name);
        break;
    default:
        frame.Key.assign(name);
        break;
    }
    return true;
}

void Reader::JsonMemberSlot(Frame& frame, const std::string& name)
{
    auto& members = static_cast<Json*>(frame.Target)->get_ref<Json::object_t&>();
    frame.SlotAccept = &AcceptJson;
    frame.SlotFresh = true;
    // A repeated name keeps its first place and takes the last value, as the
    // library's own parse does; but the search stays linear in the body.
    if (!frame.Members) {
        for (auto& member : members) {
            if (member.first == name) {
                frame.Slot = &member.second;
                return;
            }
        }
        if (members.size() < IndexedMembersFrom) {
            members.emplace_back(name, nullptr);
            frame.Slot = &members.back().second;
            return;
        }
        frame.Members = std::make_unique<std::unordered_map<std::string, std::size_t>>();
        frame.Members->reserve(members.size() * 2);
        for (std::size_t i = 0; i < members.size(); ++i) {
            frame.Members->emplace(members.begin()[i].first, i);
        }
    }
    const auto [place, added] = frame.Members->try_emplace(name, members.size());
    if (added) {
        members.emplace_back(name, nullptr);
    }
    frame.Slot = &members.begin()[place->second].second;
}

bool Reader::parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& error)
{
    // 406: a number too large for a double (1e400).
    constexpr int NumberOverflow = 406;
    if (error.id == NumberOverflow) {
        syntaxError_.emplace(failed_ ? std::string("$") : CurrentPath(true),
                             "the number " + lastToken + " is out of range");
        return false;
    }
    std::string problem;
    if (textSize_ == 0) {
        problem = "empty text where JSON was expected";
    } else if (position >= textSize_) {
        problem = "the JSON text ends too early";
    } else {
        problem = "not valid JSON at byte " + std::to_string(position);
    }
    syntaxError_.emplace("$", problem);
    return false;
}

std::string Reader::CurrentPath(bool pending) const
{
    std::string path = "$";
    for (std::size_t i = 0; i < depth_; ++i) {
        const Frame& frame = frames_[i];
        switch (frame.Kind) {
        case FrameKind::Record:
            path += '.';
            path += frame.Member != nullptr ? frame.Member->JsonName : frame.Key;
            break;
        case FrameKind::Map:
        case FrameKind::JsonObject:
        case FrameKind::SkipObject:
            path += '.';
            path += frame.Key;
            break;
        case FrameKind::Array:
        case FrameKind::JsonArray:
        case FrameKind::SkipArray: {
            const bool next = pending && i + 1 == depth_;
            const std::size_t index = next || frame.Count == 0 ? frame.Count : frame.Count - 1;
            path += '[';
            path += std::to_string(index);
            path += ']';
            break;
        }
        }
    }
    return path;
}

Json Parse(std::string_view text)
{
    return FromJson<Json>(text);
}

} // namespace JsonDetail

} // namespace Quorvex::Core
