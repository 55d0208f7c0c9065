#pragma once

namespace Runtime {

// Makes Brazilian Portuguese the default locale and installs Qt's own pt-BR
// texts (dialog buttons, the command line parser's words) on the running
// QCoreApplication. Without the translation file Qt speaks English; that is
// a blemish, not a failure, so nothing is reported.
void installQtTranslations();

} // namespace Runtime
