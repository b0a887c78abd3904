#pragma once

// One user of the system: the permissions granted, name, password hash,
// whether the slot is in use, a comment and the scene recalled at log-in.
// A plain value, copied freely; every holder of the ten profiles exchanges it
// in the one message form written and read below. No lock: its holder guards it.
#include "JVNet/Core/Types.h"
#include "JVNet/Core/UserPermissions.h"

class cJVNetMessage;
class QString;

class cUserProfile
{
public:
    static constexpr int kUserNameMaximum = 16;
    static constexpr int kCommentMaximum = 154;
    static constexpr UWORD kNoSceneRecall = 0xFFFF;
    static constexpr UBYTE kMessageVersion = 1;
    // The message form with an empty name and comment.
    static constexpr UWORD kMinimumMessageLength = 61;

    // Every permission granted, inactive, no name, the blank-password hash, no scene.
    cUserProfile();

    bool HasPermission(nPermissions::eUserPermissions permission) const;
    void SetPermission(bool value, nPermissions::eUserPermissions permission);

    const char* GetUserName() const { return mUserName; }
    // Longer texts are cut to their limit, with a trace.
    void SetUserName(const char* name);
    ULONG GetPasswordHash() const { return mPasswordHash; }
    void SetPasswordHash(ULONG hash) { mPasswordHash = hash; }
    // A password as typed. One too long to hash is refused with a trace, and the password
    // that was set stays.
    bool SetPassword(const QString& password);
    // Whether a typed password is this user's; one too long to hash never is.
    bool IsPassword(const QString& password) const;
    bool IsActive() const { return mActive; }
    void SetActive(bool active) { mActive = active; }
    const char* GetComment() const { return mComment; }
    void SetComment(const char* comment);
    UWORD GetSceneRecallNumber() const { return mSceneRecallNumber; }
    void SetSceneRecallNumber(UWORD scene) { mSceneRecallNumber = scene; }

    bool operator==(const cUserProfile& other) const;
    bool operator!=(const cUserProfile& other) const { return !(*this == other); }

    // Sets the message's data to the profile; the header words are the caller's.
    static void PackJVNetMessage(const cUserProfile& profile, cJVNetMessage& message);
    // Another version reads as the default profile, with a trace. Data that
    // ends before its layout does, or a name or comment beyond its limit,
    // gives false and a trace and leaves profile as it was.
    static bool UnpackJVNetMessage(const cJVNetMessage& message, cUserProfile& profile);

private:
    bool mPermissions[nPermissions::NUMBER_OF_PERMISSIONS];
    char mUserName[kUserNameMaximum + 1];
    ULONG mPasswordHash;
    bool mActive;
    char mComment[kCommentMaximum + 1];
    UWORD mSceneRecallNumber;
};
