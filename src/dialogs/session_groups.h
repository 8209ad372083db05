#pragma once
#include <string>
#include <vector>

namespace Tarnwell {

// The session groups of the home screen: the three built-in ones ("Recent", "Favorites",
// "Archived", in this order) and the custom ones named in the configuration group
// "/Tarnwell/Groups". One object for the process, created on first use; used on the
// user-interface thread only.
class SessionGroups {
 public:
  struct Group {
    std::string name;
    bool builtIn = false;
  };

  static SessionGroups& Instance();

  // When the application has a current wx configuration object (none is created here),
  // replaces the custom groups by one per entry of "/Tarnwell/Groups" (entries only, in their
  // order, named by the entry's name), puts the path back to "/" and returns true. Without
  // one it returns false and changes nothing; the windowed application keeps none, since its
  // settings live in SettingsStore.
  bool LoadCustomGroups();

  // Group membership is stored nowhere: this records nothing.
  void MoveSessionToGroup(const std::string& sessionName, const std::string& groupName);

  const std::vector<Group>& BuiltInGroups() const { return builtIn_; }
  const std::vector<Group>& CustomGroups() const { return custom_; }

  SessionGroups(const SessionGroups&) = delete;
  SessionGroups& operator=(const SessionGroups&) = delete;

 private:
  SessionGroups();

  std::vector<Group> builtIn_;
  std::vector<Group> custom_;
};

}  // namespace Tarnwell
