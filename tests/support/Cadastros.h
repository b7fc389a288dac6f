#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

// The registry rows a fixture's documents name, as statements to run before the documents: the database refuses a
// note item, order or closing that names a product, partner or operator not registered. A row already there is
// kept as it is.
namespace testsupport
{
inline QString produtos(std::initializer_list<qint64> ids)
{
    QStringList v;
    for (const qint64 id : ids)
        v << QStringLiteral("(%1, 'PRODUTO %1')").arg(id);
    return QStringLiteral("INSERT INTO produtos (id_produto, descricao) VALUES ") + v.join(u',') +
           QStringLiteral(" ON CONFLICT DO NOTHING;");
}

// `chaves`: a CNPJ's 14 characters or a CPF's 11 digits, as the registry keeps them
inline QString parceiros(std::initializer_list<const char *> chaves)
{
    QStringList v;
    for (const char *c : chaves)
    {
        const QString chave = QString::fromLatin1(c);
        v << QStringLiteral("('%1', 'PARCEIRO %1', '%2')").arg(chave, chave.size() == 11 ? u"1" : u"0");
    }
    return QStringLiteral("INSERT INTO fornecclientes (id_cnpj, razaosocial, tipo_id) VALUES ") + v.join(u',') +
           QStringLiteral(" ON CONFLICT DO NOTHING;");
}

inline QString operadores(std::initializer_list<int> ids)
{
    QStringList v;
    for (const int id : ids)
        v << QStringLiteral("(%1, 'OPERADOR %1')").arg(id);
    return QStringLiteral("INSERT INTO usu_pdv (id_usu_pdv, nome) VALUES ") + v.join(u',') +
           QStringLiteral(" ON CONFLICT DO NOTHING;");
}

// A database made before the references were kept by the database: its foreign keys dropped, so rows an older
// program left pointing at nothing can be stored as it left them.
inline QString semChavesDeReferencia()
{
    return QStringLiteral("DO $$ DECLARE k record; BEGIN FOR k IN SELECT conrelid::regclass AS tabela, conname "
                          "FROM pg_constraint WHERE contype = 'f' AND connamespace = 'public'::regnamespace LOOP "
                          "EXECUTE format('ALTER TABLE %s DROP CONSTRAINT %I', k.tabela, k.conname); END LOOP; END $$;");
}
} // namespace testsupport
