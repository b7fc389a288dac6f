#pragma once

#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include <zip.h>

// A ZIP file holding the given entries (name, content).
inline void criaZip(const QString &caminho, const std::vector<std::pair<std::string, std::string>> &entradas)
{
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(za, nullptr);
    for (const auto &[nome, conteudo] : entradas)
    {
        zip_source_t *src = zip_source_buffer(za, conteudo.data(), conteudo.size(), 0);
        ASSERT_GE(zip_file_add(za, nome.c_str(), src, ZIP_FL_ENC_UTF_8), 0) << nome;
    }
    ASSERT_EQ(zip_close(za), 0);
}
