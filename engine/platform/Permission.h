#pragma once
// Runtime permissions the player grants (the camera for AR above all). The desktop has no such
// prompts; phones and tests supply their own PermissionService.

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PermissionService {
  public:
    virtual ~PermissionService() = default;
    virtual bool HasUserAuthorizedPermission(std::string_view permission) const = 0;
    // Asks the player; the answer shows in later HasUserAuthorizedPermission calls.
    virtual void RequestUserPermission(std::string_view permission) = 0;
};

class DesktopPermission : public PermissionService {
  public:
    bool HasUserAuthorizedPermission(std::string_view) const override { return true; }
    void RequestUserPermission(std::string_view) override {}
};

// Grants nothing up front; a request grants the permission unless the test made the player refuse.
class TestPermission : public PermissionService {
  public:
    bool HasUserAuthorizedPermission(std::string_view permission) const override;
    void RequestUserPermission(std::string_view permission) override;

    void Grant(std::string_view permission);
    void Revoke(std::string_view permission);
    void setGrantOnRequest(bool grant) { grantOnRequest_ = grant; }
    const std::vector<std::string>& requests() const { return requests_; }

  private:
    std::set<std::string, std::less<>> granted_;
    std::vector<std::string> requests_;
    bool grantOnRequest_ = true;
};

// The current permission service, as installed by Services, and the names of common permissions.
class Permission {
  public:
    static constexpr const char* Camera = "android.permission.CAMERA";
    static constexpr const char* Microphone = "android.permission.RECORD_AUDIO";
    static constexpr const char* FineLocation = "android.permission.ACCESS_FINE_LOCATION";
    static constexpr const char* CoarseLocation = "android.permission.ACCESS_COARSE_LOCATION";
    static constexpr const char* ExternalStorageRead = "android.permission.READ_EXTERNAL_STORAGE";
    static constexpr const char* ExternalStorageWrite = "android.permission.WRITE_EXTERNAL_STORAGE";

    static bool HasUserAuthorizedPermission(std::string_view permission);
    static void RequestUserPermission(std::string_view permission);
};

}  // namespace engine
