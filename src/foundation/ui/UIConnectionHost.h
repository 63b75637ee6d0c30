#pragma once

#include "net/NetworkHost.h"

#include <memory>
#include <string>

// The request layer's seam answered by the UI framework: the connecting
// overlay hangs under the panel registry's top canvas, and the retry and
// notice dialogs are real message boxes. The application object's part
// (its scene object, whether a named account is signed in, its language)
// comes through the UI framework's hooks the game installs; without them
// the default host's answers stand, so installing this host loses nothing
// of the one it replaces.
//
// Main thread only.
class UIConnectionHost : public NetworkHost {
 public:
  engine::Transform* TopCanvas() const override;
  engine::GameObject* ApplicationObject() const override;
  bool HasNamedAccount() const override;
  // The application object's language (the stored one, else the build's
  // default, which need not be English) through UIServices.NowLanguage.
  int NowLanguage() const override;
  // A message box; when its template is missing the box is kept pending
  // here, as the default host keeps it, so no question is lost.
  void ShowMessage(std::string inTitle, std::string inContent, BoxCallback inCallback, bool isAlwaysOnTop,
                   bool ShowCancel) override;
  void CheckMessage(std::string inTitle, std::string inContent, BoxCallback inCallback, bool isAlwaysOnTop) override;
  // The login screens' box through UIServices; pending here without it.
  void ShowRemoveAccountBox(std::string inMessage) override;

  // Installs it unless the current host is one already (or derives from it).
  static void Install();
};
