#pragma once

namespace loom {

// Canvas sort orders: scene screens, then the long-lived navigator above them, then the toast
// above everything but the platform's adverts.
struct SortOrders {
  static constexpr int kScene = 0;
  static constexpr int kNavigator = 100;
  static constexpr int kToast = 1000;
};

}  // namespace loom
