#include "ui/program_icon.h"

#include <QDir>
#include <QString>

// The resource is compiled into a static library, where nothing else would
// keep its registration in the program.
static void RegisterIconResource() { Q_INIT_RESOURCE(program_icon); }

namespace tavrik {

QIcon ProgramIcon() {
  RegisterIconResource();
  // Each render carries its own size; the resource holds every one of them.
  const QDir renders(QStringLiteral(":/icons"));
  QIcon icon;
  for (const QString& name : renders.entryList(QDir::Files)) icon.addFile(renders.filePath(name));
  return icon;
}

}  // namespace tavrik
