#pragma once

#include "support/Logado.h"

namespace testsupport
{
// Two stores, a supplier, two products (1001 stocked in both stores at different costs, 1002 only in store 01),
// two reasons; logged in as user 11 "Ana" of both stores, current store 01.
class Avarias : public Logado
{
protected:
    static inline const QString Forn = QStringLiteral("11222333000181");

    Usuario usuarioLogado() const override
    {
        return {QStringLiteral("ana"), QStringLiteral("Ana"), QStringLiteral("8416"),
                {QStringLiteral("01"), QStringLiteral("02")}, 11};
    }

    void SetUp() override
    {
        DataModuloDbTest::SetUp();
        exec("UPDATE lojas SET fantasia = 'MATRIZ' WHERE id_loja = 1;"
             "INSERT INTO lojas (id_loja, fantasia, razao_soc) VALUES (2, 'FILIAL', 'FILIAL');"
             "INSERT INTO usuarios (id_usuario, nome_usuario, login_usuario) VALUES (11, 'Ana', 'ana');"
             "INSERT INTO fornecclientes (id_cnpj, razaosocial, fantasia) VALUES "
             "('11222333000181', 'FORNECEDOR UM LTDA', 'FORN UM'), ('44555668000170', 'DOIS SA', 'DOIS');"
             "INSERT INTO produtos (id_produto, descricao) VALUES (1001, 'ARROZ 5KG'), (1002, 'FEIJAO 1KG');"
             "INSERT INTO prodext (id_prodext, id_prod, id_loja, custunit, qtest) VALUES "
             "('000000100101', 1001, 1, 10, 50), ('000000100102', 1001, 2, 12.5, 3000), "
             "('000000100201', 1002, 1, 6, 20);"
             "INSERT INTO avariastrocas (desc_troca) VALUES ('AVARIA'), ('TROCA - VENCIDO')");
        entra(usuarioLogado());
        sessao().idUsuario = 11;
    }

    // A registration as the registration window writes it.
    void registro(const QString &cnpj, qint64 produto, const QString &quantidade, int loja, const QString &data,
                  const QString &trocado = QStringLiteral("0"))
    {
        exec(QStringLiteral("INSERT INTO avariastrocasfornec (id_fornecclientes_fk, id_avarias_troca_fk, "
                            "id_produto_fk, quantidade, custo, data_cad, hora_cad, id_usuario_fk, qt_foi_trocado, "
                            "id_loja) VALUES ('%1', 1, %2, %3, 10, '%4', '10:00:00', 11, %5, %6)")
                 .arg(cnpj)
                 .arg(produto)
                 .arg(quantidade, data, trocado)
                 .arg(loja));
    }
};
} // namespace testsupport
