#include "forecasts/TechniqueInputs.h"

namespace {

QChar Digit(bool on) { return on ? QLatin1Char('1') : QLatin1Char('0'); }

void Append(std::vector<double>& values, const std::vector<double>& more)
{
    values.insert(values.end(), more.begin(), more.end());
}

} // namespace

TechniqueInputs TechniqueInputsOf(const ForecastNatalSnapshot& Snapshot)
{
    TechniqueInputs inputs;
    for (const TechniqueNatal& technique : Snapshot.Techniques) {
        const TechniqueSettings& s = technique.Settings;
        const OrbSettingsValues& orbs = s.Orbs;
        inputs.Switches += QString(s.Kind) + s.PointFlags + Digit(s.Aberration) + Digit(orbs.ConsiderSigns) +
                           orbs.Rule + QLatin1Char('|');
        inputs.Values.push_back(orbs.ApplyingPercent);
        inputs.Values.push_back(orbs.SeparatingPercent);
        inputs.Values.insert(inputs.Values.end(), orbs.Table.begin(), orbs.Table.end());
        Append(inputs.Values, s.WideOrbs);
        Append(inputs.Values, technique.Points.Longitudes);
        Append(inputs.Values, technique.Points.Declinations);
    }
    return inputs;
}
