#pragma once

namespace engine {

// Decimal texts of floating-point numbers, exactly as std::to_chars writes them. Some standard
// libraries (the browser build's) declare the floating-point to_chars and from_chars without
// shipping them; there the same texts come from the C library's printf, which rounds exactly too.
// Every function writes into [first, last) and returns the end of the text, or null when the
// buffer is too small; values must be finite.
class FloatChars {
public:
    // Fewest digits that read back to the same value, fixed or scientific, whichever is shorter.
    static char* Shortest(char* first, char* last, double value);
    static char* Shortest(char* first, char* last, float value);
    // Fewest digits that read back to the same value, always as d.ddde±XX.
    static char* ShortestScientific(char* first, char* last, double value);
    static char* ShortestScientific(char* first, char* last, float value);
    // `precision` digits after the point, rounded exactly: ddd.ddd and d.ddde±XX.
    static char* Fixed(char* first, char* last, double value, int precision);
    static char* Scientific(char* first, char* last, double value, int precision);
    // Reads a decimal number at `first` as std::from_chars does (no leading space or plus sign);
    // returns the end of the number, or null (value untouched) when there is none.
    static const char* Parse(const char* first, const char* last, double& value);
    static const char* Parse(const char* first, const char* last, float& value);

    // Whether the standard library's own functions serve; the printf path below serves otherwise.
    static bool UsesStandardLibrary();

    // The printf path, built everywhere so tests can hold it to the standard library's texts.
    struct Portable {
        static char* Shortest(char* first, char* last, double value);
        static char* Shortest(char* first, char* last, float value);
        static char* ShortestScientific(char* first, char* last, double value);
        static char* ShortestScientific(char* first, char* last, float value);
        static char* Fixed(char* first, char* last, double value, int precision);
        static char* Scientific(char* first, char* last, double value, int precision);
        static const char* Parse(const char* first, const char* last, double& value);
        static const char* Parse(const char* first, const char* last, float& value);
    };
};

}  // namespace engine
