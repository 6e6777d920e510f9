// What a host call gives back: its value, or the reason it failed (the
// host's error number), so that a caller can tell a name another run took
// first from a folder it may not write in. Every result must be looked at.
#pragma once

#include <cerrno>
#include <cstddef>
#include <utility>

namespace tev {

// Success, or the reason of a failure.
class [[nodiscard]] HostStatus {
 public:
  HostStatus() = default;
  static HostStatus failure(int error) { return HostStatus(error != 0 ? error : EIO); }

  bool ok() const { return error_ == 0; }
  explicit operator bool() const { return ok(); }
  int error() const { return error_; }

 private:
  explicit HostStatus(int error) : error_(error) {}
  int error_ = 0;
};

// A value, or the reason there is none.
template <class T>
class [[nodiscard]] HostResult {
 public:
  HostResult(T value) : value_(std::move(value)) {}  // NOLINT: a value converts
  HostResult(HostStatus failure) : error_(failure.ok() ? EIO : failure.error()) {}  // NOLINT

  bool ok() const { return error_ == 0; }
  explicit operator bool() const { return ok(); }
  int error() const { return error_; }

  T& operator*() { return value_; }
  T* operator->() { return &value_; }
  // The value, moved out.
  T take() { return std::move(value_); }

 private:
  T value_{};
  int error_ = 0;
};

// Bytes moved by one read or write: fewer than asked only at the end of the
// data (a read, error 0) or on a failure (its reason).
struct [[nodiscard]] Transfer {
  std::size_t count = 0;
  int error = 0;

  bool failed() const { return error != 0; }
};

}  // namespace tev
