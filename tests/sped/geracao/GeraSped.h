#pragma once

#include "sped/geracao/fiscal/frm_GeraSpedFiscal.h"
#include "sped/geracao/pis/frm_GeraSpedPis.h"
#include "support/Logado.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

namespace testsupport
{
// Store 01 (real profit, SP) with its accountant and one month, March 2025: a supplier note with three products
// (a right barcode, a wrong one, none), a note of a participant kept as a CPF, and a note the store issued itself.
class GeraSped : public Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        dm.failureDelayMs = 0;
        exec("UPDATE lojas SET cnpj = '12345678000195', inscricao = '110042490114', razao_soc = 'LOJA MODELO LTDA', "
             "endereco = 'RUA A', numero = '10', bairro = 'CENTRO', cidade = 'SAO PAULO', uf = 'SP', cep = "
             "'01001000', cod_uf = '35', cod_mun = '50308', regime = '3' WHERE id_loja = 1;"
             "INSERT INTO contador (id, cnpj_cpf, tipo_id, nome, crc, cep, cod_uf, cod_mun, fones) VALUES "
             "(1, '123.456.789-09', 1, 'JOSE CONTADOR', '1SP123456', '01001000', '35', '50308', '(11) 3333-4444');"
             "INSERT INTO fornecclientes (id_cnpj, inscricao, razaosocial, endereco, numero, estado, cod_uf, "
             "cod_mun, tipo_id) VALUES ('11222333000181', 'ISENTO', 'DISTRIBUIDORA ALFA LTDA', 'AV B', '200', 'SP', "
             "'35', '50308', 'J'), ('00012345678909', '110042490114', 'MARIA DA SILVA', 'RUA C', '5', 'SP', '35', "
             "'50308', 'F');"
             "INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst, redbc, fecp, cred_icms) VALUES "
             "(7, 'TRIBUTADO 18', 18, '00', 0, 2, 1);"
             "INSERT INTO produtos (id_produto, descricao, ncm, cest, classificacao, espec_produto, cst_piscofins, "
             "perfil_fiscal) VALUES (1001, 'ARROZ 5KG', '10063021', '', 0, 0, 0, 7), "
             "(1002, 'FEIJAO GRANEL', '07133319', '', 12, 1, 10, 7), (1003, 'CAFE 500G', '09012100', '', 1, 0, 8, 7);"
             // 7891234567890 has a wrong check digit on purpose: the files must leave its COD_BARRA empty.
             "INSERT INTO ean (ean, id_prod) VALUES ('7891234567895', 1001), ('7891234567890', 1002);");
        nota("11222333000181", "000001234", {1001, 1002, 1003});
        nota("00012345678909", "000000077", {1001});
        nota("12345678000195", "000000500", {1003});
        sessao().lojasRede = {QString(), QStringLiteral("01-LOJA MODELO | SP | x")};
        sessao().qtLojas = 1;
    }

    // A received note of March 2025 at store 01, one item per product.
    void nota(const QString &cnpj, const QString &numero, std::initializer_list<int> produtos)
    {
        const QString id = cnpj + numero + QStringLiteral("001");
        exec(QStringLiteral("INSERT INTO nota (id_nf, tpnf, loja, cnpj, nota, serie, modelo, emissao, recebimento, "
                            "vltotal, tipo_lanc, tipo_nf) VALUES ('%1', '0', '01', '%2', '%3', '001', '55', '250305', "
                            "'250310', 100, 'N', 'N')")
                 .arg(id, cnpj, numero));
        int seq = 0;
        for (int p : produtos)
            exec(QStringLiteral("INSERT INTO nota_items (id_nfi, loja, cnpj, nota, serie, sequencia, recebimento, "
                                "id_prod) VALUES ('%1%2', '01', '%3', '%4', '001', '%2', '250310', %5)")
                     .arg(id, QString::number(++seq).rightJustified(3, u'0'), cnpj, numero)
                     .arg(p));
    }

    template <class W> std::unique_ptr<W> abre()
    {
        auto w = std::make_unique<W>(raiz(), this->meios());
        w->show();
        return w;
    }
    // Store 01, March 2025.
    template <class W> void escolhe(W &w, int mes = 2, int ano = 4)
    {
        w.cb_Loja->setCurrentIndex(0);
        w.cbMeses->setCurrentIndex(mes);
        w.cbAno->setCurrentIndex(ano);
    }

    // Messages and questions shown, "text / caption".
    QStringList textos() const
    {
        QStringList out;
        for (const auto &s : dialogs.shown())
            out << s.text + " / " + s.title;
        return out;
    }

    // The window's state after a run: Ready (may run), Stopped (the selectors kept) or Stopped after the
    // selectors were disabled.
    static QString estado(const sped::geracao::TfrmGeraSpedBase &w)
    {
        if (w.Btc3->isEnabled())
            return QStringLiteral("pronta");
        return w.cbMeses->isEnabled() ? QStringLiteral("parada") : QStringLiteral("parada sem seletores");
    }
};
} // namespace testsupport
