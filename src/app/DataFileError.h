#pragma once

#include <stdexcept>
#include <string>

namespace plunge {

// A designer data file that cannot be used; the message names the file, the field and what
// is expected, on one line.
class DataFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace plunge
