#pragma once
// A file's bytes read and written whole, for tests that look at what the
// program left on disk.

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace test_support {

// The file's bytes, or "<no file>" when it cannot be read.
inline std::string FileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<no file>";
  const QByteArray data = file.readAll();
  return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

// Replaces the file with `bytes`; a failure fails the test.
inline void PutFileBytes(const QString& path, const std::string& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

}  // namespace test_support
