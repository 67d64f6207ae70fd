#pragma once

namespace plunge {

// The face a text is drawn in: Label reads well small, Display is the bold face of reactions,
// verdicts and titles.
enum class DrawFont { Label, Display };

}  // namespace plunge
