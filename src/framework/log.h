#pragma once

#include "framework/text_form.h"
#include "platform/core/debug_log.h"

#include <exception>
#include <map>
#include <string>
#include <string_view>

namespace platform {
class Object;
}

namespace inkpass {

/// The game's channel logger. Every writer puts one rich-text line on the platform log: the
/// time of day, a tag between bars, the module and the message in bold colour markup. The
/// debug writers (D, DY, DB) obey IsEnableLogOut; the others always write. `context` is the
/// scene object a line is about.
class Log {
public:
    // Colour names for D(message, color).
    static constexpr const char* Black = "black";
    static constexpr const char* Blue = "blue";
    static constexpr const char* Brown = "brown";
    static constexpr const char* Gray = "gray";
    static constexpr const char* Green = "Green";
    static constexpr const char* Pink = "Pink";
    static constexpr const char* Purple = "Pruple";
    static constexpr const char* Red = "red";
    static constexpr const char* Syan = "syan";
    static constexpr const char* Tan = "tan";
    static constexpr const char* White = "white";
    static constexpr const char* Yellow = "yellow";

    /// The channel of `module`; a module that has one already keeps it (and its colour).
    static const Log& Create(const std::string& module, const std::string& color);
    [[nodiscard]] const std::string& Module() const { return module; }
    [[nodiscard]] const std::string& Color() const { return color; }

    [[nodiscard]] static bool IsEnableLogOut();
    static void IsEnableLogOut(bool value);

    [[nodiscard]] static const Log& modDefault();
    [[nodiscard]] static const Log& modDebug();
    [[nodiscard]] static const Log& modInfo();
    [[nodiscard]] static const Log& modWarn();
    [[nodiscard]] static const Log& modError();

    // Prefixed writers; the message is any value, written through its text form.
    template <class M> static void D(const M& message) { WriteD(TextForm(message)); }
    template <class M> static void D(const M& message, std::string_view color) {
        WriteD(TextForm(message), color);
    }
    template <class M> static void D(const M& message, const platform::Object* context) {
        WriteD(TextForm(message), context);
    }
    template <class M> static void DY(const M& message) { WriteDY(TextForm(message)); }
    template <class M> static void DB(const M& message) { WriteDB(TextForm(message)); }
    template <class M> static void I(const M& message) { WriteI(TextForm(message)); }
    template <class M> static void IY(const M& message) { WriteIY(TextForm(message)); }
    /// Without a context at the error severity, with one at the warning severity.
    template <class M> static void W(const M& message) { WriteW(TextForm(message), nullptr); }
    template <class M> static void W(const M& message, const platform::Object* context) {
        WriteW(TextForm(message), context);
    }
    template <class M> static void E(const M& message) { WriteE(TextForm(message), nullptr); }
    template <class M> static void E(const M& message, const platform::Object* context) {
        WriteE(TextForm(message), context);
    }

    // The same writers under their long names.
    template <class M> static void DebugLog(const M& message) { D(message); }
    template <class M> static void DebugLog(const M& message, const platform::Object* context) {
        D(message, context);
    }
    template <class M> static void DebugLogY(const M& message) { DY(message); }
    template <class M> static void DebugLogB(const M& message) { DB(message); }
    template <class M> static void Info(const M& message) { I(message); }
    template <class M> static void InfoY(const M& message) { IY(message); }
    template <class M> static void Warning(const M& message) { W(message); }
    template <class M> static void Warning(const M& message, const platform::Object* context) {
        W(message, context);
    }
    template <class M> static void Error(const M& message) { E(message); }
    template <class M> static void Error(const M& message, const platform::Object* context) {
        E(message, context);
    }

    // Pass-through writers: the platform's composite formatting ({0}, {1}, …), no prefix, no
    // markup, no enable check.
    template <class... A> static void Format(std::string_view format, const A&... args) {
        platform::Debug::logFormat(format, {TextForm(args)...});
    }
    template <class... A>
    static void Format(const platform::Object* context, std::string_view format, const A&... args) {
        platform::Debug::logFormat(format, {TextForm(args)...}, context);
    }
    template <class... A> static void WarningFormat(std::string_view format, const A&... args) {
        platform::Debug::logWarning(platform::Debug::format(format, {TextForm(args)...}));
    }
    template <class... A>
    static void WarningFormat(const platform::Object* context, std::string_view format,
                              const A&... args) {
        platform::Debug::logWarning(platform::Debug::format(format, {TextForm(args)...}), context);
    }
    template <class... A> static void ErrorFormat(std::string_view format, const A&... args) {
        platform::Debug::logError(platform::Debug::format(format, {TextForm(args)...}));
    }
    template <class... A>
    static void ErrorFormat(const platform::Object* context, std::string_view format,
                            const A&... args) {
        platform::Debug::logError(platform::Debug::format(format, {TextForm(args)...}), context);
    }
    static void Exception(const std::exception& exception,
                          const platform::Object* context = nullptr) {
        platform::Debug::logException(exception, context);
    }

    /// The time of day as the lines show it: 14:05:09 (long) and 14:05 (short).
    [[nodiscard]] static std::string LongTime();
    [[nodiscard]] static std::string ShortTime();

private:
    struct Channels;
    using Registry = std::map<std::string, Log, std::less<>>;
    static Channels& channels();
    static const Log& Register(Registry& debugers, const std::string& module,
                               const std::string& color);

    Log(std::string moduleName, std::string colorName)
        : module(std::move(moduleName)), color(std::move(colorName)) {}

    static void WriteD(const std::string& message);
    static void WriteD(const std::string& message, std::string_view color);
    static void WriteD(const std::string& message, const platform::Object* context);
    static void WriteDY(const std::string& message);
    static void WriteDB(const std::string& message);
    static void WriteI(const std::string& message);
    static void WriteIY(const std::string& message);
    static void WriteW(const std::string& message, const platform::Object* context);
    static void WriteE(const std::string& message, const platform::Object* context);

    std::string module;
    std::string color;
};

} // namespace inkpass
