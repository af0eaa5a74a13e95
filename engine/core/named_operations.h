// Calls by name. A component class lists the operations that may be reached by name (delayed
// calls, tween completion, buttons, messages sent to its object):
//
//   class countPoints : public Behaviour {
//   public:
//       void levelComp();
//       void playNewHeliAnim();
//       TW_NAMED_OPERATIONS(countPoints, levelComp, playNewHeliAnim)
//   };
//
// The macro defines `receive`, which calls the operation whose name matches and reports
// whether one did. Each listed operation takes no arguments. Up to 32 names.
#pragma once

#include <string_view>
#include <type_traits>

// The parameter's name is one no component uses for a member, so that it hides none.
#define TW_NAMED_OP_CASE_(op)   \
    if (operationName == #op) { \
        this->op();             \
        return true;            \
    }

#define TW_NAMED_OP_EXPAND_(x) x
#define TW_NAMED_OP_1(a) TW_NAMED_OP_CASE_(a)
#define TW_NAMED_OP_2(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_1(__VA_ARGS__))
#define TW_NAMED_OP_3(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_2(__VA_ARGS__))
#define TW_NAMED_OP_4(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_3(__VA_ARGS__))
#define TW_NAMED_OP_5(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_4(__VA_ARGS__))
#define TW_NAMED_OP_6(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_5(__VA_ARGS__))
#define TW_NAMED_OP_7(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_6(__VA_ARGS__))
#define TW_NAMED_OP_8(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_7(__VA_ARGS__))
#define TW_NAMED_OP_9(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_8(__VA_ARGS__))
#define TW_NAMED_OP_10(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_9(__VA_ARGS__))
#define TW_NAMED_OP_11(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_10(__VA_ARGS__))
#define TW_NAMED_OP_12(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_11(__VA_ARGS__))
#define TW_NAMED_OP_13(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_12(__VA_ARGS__))
#define TW_NAMED_OP_14(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_13(__VA_ARGS__))
#define TW_NAMED_OP_15(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_14(__VA_ARGS__))
#define TW_NAMED_OP_16(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_15(__VA_ARGS__))
#define TW_NAMED_OP_17(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_16(__VA_ARGS__))
#define TW_NAMED_OP_18(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_17(__VA_ARGS__))
#define TW_NAMED_OP_19(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_18(__VA_ARGS__))
#define TW_NAMED_OP_20(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_19(__VA_ARGS__))
#define TW_NAMED_OP_21(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_20(__VA_ARGS__))
#define TW_NAMED_OP_22(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_21(__VA_ARGS__))
#define TW_NAMED_OP_23(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_22(__VA_ARGS__))
#define TW_NAMED_OP_24(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_23(__VA_ARGS__))
#define TW_NAMED_OP_25(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_24(__VA_ARGS__))
#define TW_NAMED_OP_26(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_25(__VA_ARGS__))
#define TW_NAMED_OP_27(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_26(__VA_ARGS__))
#define TW_NAMED_OP_28(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_27(__VA_ARGS__))
#define TW_NAMED_OP_29(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_28(__VA_ARGS__))
#define TW_NAMED_OP_30(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_29(__VA_ARGS__))
#define TW_NAMED_OP_31(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_30(__VA_ARGS__))
#define TW_NAMED_OP_32(a, ...) TW_NAMED_OP_CASE_(a) TW_NAMED_OP_EXPAND_(TW_NAMED_OP_31(__VA_ARGS__))
#define TW_NAMED_OP_PICK_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, \
                          _17, _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30,  \
                          _31, _32, N, ...)                                                      \
    N
#define TW_NAMED_OP_ALL_(...)                                                                     \
    TW_NAMED_OP_EXPAND_(TW_NAMED_OP_PICK_(                                                        \
        __VA_ARGS__, TW_NAMED_OP_32, TW_NAMED_OP_31, TW_NAMED_OP_30, TW_NAMED_OP_29,              \
        TW_NAMED_OP_28, TW_NAMED_OP_27, TW_NAMED_OP_26, TW_NAMED_OP_25, TW_NAMED_OP_24,           \
        TW_NAMED_OP_23, TW_NAMED_OP_22, TW_NAMED_OP_21, TW_NAMED_OP_20, TW_NAMED_OP_19,           \
        TW_NAMED_OP_18, TW_NAMED_OP_17, TW_NAMED_OP_16, TW_NAMED_OP_15, TW_NAMED_OP_14,           \
        TW_NAMED_OP_13, TW_NAMED_OP_12, TW_NAMED_OP_11, TW_NAMED_OP_10, TW_NAMED_OP_9,            \
        TW_NAMED_OP_8, TW_NAMED_OP_7, TW_NAMED_OP_6, TW_NAMED_OP_5, TW_NAMED_OP_4, TW_NAMED_OP_3, \
        TW_NAMED_OP_2, TW_NAMED_OP_1)(__VA_ARGS__))

// Lists the operations of `Class` that may be reached by name. A class that derives from a
// class with its own list names the base's operations again, or calls Base::receive.
#define TW_NAMED_OPERATIONS(Class, ...)                                                \
public:                                                                                \
    bool receive(std::string_view operationName) override {                            \
        static_assert(std::is_same_v<Class, std::remove_reference_t<decltype(*this)>>, \
                      "TW_NAMED_OPERATIONS names its own class first");                \
        TW_NAMED_OP_ALL_(__VA_ARGS__)                                                  \
        return false;                                                                  \
    }
