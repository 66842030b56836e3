#include "forecasts/TechniqueInputs.h"

#include <algorithm>

namespace {

QChar Digit(bool on) { return on ? QLatin1Char('1') : QLatin1Char('0'); }

// Walks the inputs in the key's order, so that building a key and matching
// one against a snapshot can never disagree on what the key holds.
// False when the sink stopped the walk.
template <typename Sink>
bool WalkInputs(const ForecastNatalSnapshot& snapshot, Sink& sink)
{
    for (const TechniqueNatal& technique : snapshot.Techniques) {
        const TechniqueSettings& s = technique.Settings;
        const OrbSettingsValues& orbs = s.Orbs;
        if (!sink.Text(QStringView(&s.Kind, 1)) || !sink.Text(s.PointFlags) ||
            !sink.Text(QStringView(std::array{Digit(s.Aberration), Digit(orbs.ConsiderSigns)})) ||
            !sink.Text(orbs.Rule) || !sink.Text(u"|"))
            return false;
        if (!sink.Value(orbs.ApplyingPercent) || !sink.Value(orbs.SeparatingPercent) || !sink.Values(orbs.Table) ||
            !sink.Table(s.WideOrbs) || !sink.Values(technique.Points.Longitudes) ||
            !sink.Values(technique.Points.Declinations))
            return false;
    }
    return true;
}

struct KeyBuilder {
    TechniqueInputs Inputs;

    bool Text(QStringView text)
    {
        Inputs.Switches += text;
        return true;
    }
    bool Value(double value)
    {
        Inputs.Values.push_back(value);
        return true;
    }
    template <typename Container>
    bool Values(const Container& values)
    {
        Inputs.Values.insert(Inputs.Values.end(), values.begin(), values.end());
        return true;
    }
    bool Table(const QList<double>& table)
    {
        Inputs.Tables.push_back(table);
        return true;
    }
};

// Compares as it walks and stops at the first difference: a key several
// megabytes long is read, never built again.
struct KeyMatcher {
    const TechniqueInputs& Held;
    qsizetype TextAt = 0;
    std::size_t ValueAt = 0;
    std::size_t TableAt = 0;

    bool Text(QStringView text)
    {
        if (Held.Switches.size() - TextAt < text.size() || QStringView(Held.Switches).mid(TextAt, text.size()) != text)
            return false;
        TextAt += text.size();
        return true;
    }
    bool Value(double value)
    {
        if (ValueAt >= Held.Values.size() || Held.Values[ValueAt] != value)
            return false;
        ++ValueAt;
        return true;
    }
    template <typename Container>
    bool Values(const Container& values)
    {
        const std::size_t count = values.size();
        if (Held.Values.size() - ValueAt < count ||
            !std::equal(values.begin(), values.end(), Held.Values.begin() + static_cast<std::ptrdiff_t>(ValueAt),
                        [](auto value, double held) { return held == static_cast<double>(value); }))
            return false;
        ValueAt += count;
        return true;
    }
    // Shared tables are equal without a look at their contents.
    bool Table(const QList<double>& table)
    {
        if (TableAt >= Held.Tables.size() || Held.Tables[TableAt] != table)
            return false;
        ++TableAt;
        return true;
    }
};

} // namespace

TechniqueInputs TechniqueInputsOf(const ForecastNatalSnapshot& Snapshot)
{
    KeyBuilder builder;
    WalkInputs(Snapshot, builder);
    return std::move(builder.Inputs);
}

bool InputsMatch(const TechniqueInputs& Held, const ForecastNatalSnapshot& Snapshot)
{
    KeyMatcher matcher{Held};
    // Equal only when the whole snapshot was walked and the whole key read.
    return WalkInputs(Snapshot, matcher) && matcher.TextAt == Held.Switches.size() &&
           matcher.ValueAt == Held.Values.size() && matcher.TableAt == Held.Tables.size();
}
