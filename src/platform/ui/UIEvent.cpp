/*
 * Binds an operation by name and runs it when the event fires. Make and MakeStatic check the
 * class, the operation and the argument count up front, and log the reason when they return
 * nothing. Call then looks the operation up again, chooses the arguments and logs a mismatch.
 * Targets are raw pointers, so an instance call first asks StillThere.
 */
#include "platform/ui/UIEvent.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

namespace engine::ui {
namespace {
std::string Count(int n) { return std::to_string(n) + (n == 1 ? " argument" : " arguments"); }

bool ArgsFit(const std::string& what, int arity, size_t given, int eventValues) {
  // Without fixed arguments the operation may ignore the event or take all its values: for one
  // event value, arity 0 or 1 fits and 2 does not. Fixed arguments must match the arity exactly.
  if (given == 0 ? (arity == 0 || arity == eventValues) : static_cast<int>(given) == arity) return true;
  Log::Write("UI: cannot bind " + what + ": it takes " + Count(arity) + ", given " +
             Count(static_cast<int>(given ? given : eventValues)));
  return false;
}
}  // namespace

std::optional<BoundCall> BoundCall::Make(Behaviour* target, const std::string& op, std::vector<Value> args,
                                         int eventValues) {
  if (!target) {
    Log::Write("UI: cannot bind " + op + ": no target");
    return std::nullopt;
  }
  ClassInfo* cls = Reflection::Of(target);
  if (!cls) {
    Log::Write("UI: cannot bind " + op + " on " + target->name() + ": its class lists no operations");
    return std::nullopt;
  }
  auto it = cls->ops.find(op);
  if (it == cls->ops.end()) {
    Log::Write("UI: cannot bind " + cls->name + "." + op + ": no such operation");
    return std::nullopt;
  }
  const int arity = it->second.arity;
  if (!ArgsFit(cls->name + "." + op, arity, args.size(), eventValues)) return std::nullopt;
  BoundCall b;
  b.object_ = target->gameObject();
  b.target_ = target;
  b.cls_ = cls;
  b.op_ = op;
  b.args_ = std::move(args);
  b.arity_ = arity;
  b.classWide_ = it->second.classWide;
  b.what_ = cls->name + "." + op;
  return b;
}

std::optional<BoundCall> BoundCall::MakeStatic(const std::string& className, const std::string& op,
                                               std::vector<Value> args, int eventValues) {
  ClassInfo* cls = Reflection::Find(className);
  if (!cls) {
    Log::Write("UI: cannot bind " + className + "." + op + ": unknown class");
    return std::nullopt;
  }
  auto it = cls->ops.find(op);
  // An operation that needs an instance is refused too, as there is no target to run it on.
  if (it == cls->ops.end() || !it->second.classWide) {
    Log::Write("UI: cannot bind " + className + "." + op + ": no such class-wide operation");
    return std::nullopt;
  }
  const int arity = it->second.arity;
  if (!ArgsFit(className + "." + op, arity, args.size(), eventValues)) return std::nullopt;
  BoundCall b;
  b.cls_ = cls;
  b.op_ = op;
  b.args_ = std::move(args);
  b.arity_ = arity;
  b.classWide_ = true;
  b.what_ = className + "." + op;
  return b;
}

bool BoundCall::StillThere(GameObject* object, Behaviour* target, const std::string& what) {
  // The target may already be destroyed, so its address is only compared, never followed, and the
  // object is checked before its components are walked.
  if (GameObject::IsAlive(object))
    for (auto& c : object->components())
      if (c.get() == target) return true;
  Log::Write("UI: " + what + " not called: its object is gone");
  return false;
}

void BoundCall::Call(const std::vector<Value>& eventArgs) const {
  if (!classWide_ && !StillThere(object_, target_, what_)) return;
  auto it = cls_->ops.find(op_);
  if (it == cls_->ops.end()) return;
  static const std::vector<Value> kNone;
  // Fixed arguments win over the event's values, and an operation of arity 0 gets neither.
  const std::vector<Value>& args = arity_ == 0 ? kNone : !args_.empty() ? args_ : eventArgs;
  bool ok = static_cast<int>(args.size()) == arity_;
  // The operation receives ok as well, so the log line below covers both a wrong count and
  // arguments it turns down.
  if (ok) it->second.call(classWide_ ? nullptr : target_, args, ok);
  if (!ok) Log::Write("UI: " + what_ + " not called: the arguments do not fit");
}

}  // namespace engine::ui
