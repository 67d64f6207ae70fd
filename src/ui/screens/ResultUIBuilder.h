#pragma once

namespace plunge {

class Canvas;
class ResultUI;

// Builds the result screen under a canvas: backdrop, fanfare, the success panel
// (`result.success` with `result.next`) and the fail panel (`result.fail` with `result.retry`
// and `result.skip`), the buttons bound to ResultUI. The screen starts hidden; bind the result
// in the container (as itself and IInitializable).
class ResultUIBuilder {
public:
    static ResultUI& Build(Canvas& canvas);
};

}  // namespace plunge
