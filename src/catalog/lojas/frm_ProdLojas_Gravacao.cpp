/*
 * Saves the store-level data of one product, inserting the row when it does not exist and altering
 * it with a change log when it does. btnSalvarClick asks for confirmation, checks for the row by
 * chave(), gathers the boxes into one column list and writes it in a single database step. The
 * helpers turn box text into column values, with defaults for empty or unreadable input. An
 * alteration is compared with m_antes, which must have been taken under the same key. The window
 * closes only after success; on failure it stays open with the typed values.
 */
#include "catalog/dados/StatusProduto.h"
#include "catalog/lojas/ProdLojasTextos.h"
#include "catalog/lojas/dados/ProdLojasSql.h"
#include "catalog/lojas/frm_ProdLojas.h"
#include "core/janelas/Controles.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTime>

// Saving the product in one store.

using catalog::ProdLojasSql;

namespace
{
const QString TituloGravacao = QStringLiteral("Criação Produtos / Loja");

Money valorDecimal(const QLineEdit *e)
{
    // The boxes use a decimal comma and Money parses a point, so "12,50" becomes "12.50". Empty or
    // unreadable text is saved as zero rather than refused.
    QString t = TFuncGerais::So_Numerosv(e->text());
    t.replace(u',', u'.');
    return Money::fromString(t).value_or(Money());
}

qint64 valorInteiro(const QLineEdit *e)
{
    // toLongLong gives 0 for empty text and for a number too large for 64 bits.
    return TFuncGerais::So_NumerosT(e->text()).toLongLong();
}

QString valorPeriodo(const QLineEdit *e)
{
    // Text under six characters, or text that is not a date, is stored as one space. Transf_Le
    // ignores period values of fewer than six characters, so the box comes back empty on the next
    // load.
    const QString t = e->text().trimmed();
    const auto d = t.size() < 6 ? std::nullopt : br::parseDate(t);
    return d ? TFuncGerais::Dat_Car(*d) : QStringLiteral(" ");
}
} // namespace

void TfrmProdLojas::btnSalvarClick()
{
    // The key is the one Transf_Le loaded with, since both build it from the labels.
    const QString key = chave();
    if (!Confirma(QStringLiteral("Confirma Gravação ?")))
        return;
    // Decides between insert and alteration. A failed check returns at once, so this initial false
    // is never mistaken for a missing row.
    bool existe = false;
    if (!conectaBanco())
    {
        falhaLeitura();
        return;
    }
    if (!janelas::passoBanco(this, janelas::semLeitura(),
                             [&] { existe = ProdLojasSql(meios().banco.conexao()).existe(key); }))
        return;

    // Computed once so that alt_data, dat_cad and dat_preco all carry the same day.
    const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());
    // One list serves both the insert and the alteration. The store id is the first two characters
    // of the label, so "07 - name" gives 7. Check boxes are written as 1 or 0, matching the test
    // for "0" in Transf_Le. Money values are wrapped with fromValue to travel as Money instead of
    // passing through a floating-point number. venda, custunit, custmed and qtest are given as
    // zero and not read from their boxes.
    const catalog::ValoresProdExt valores = {
        {QStringLiteral("id_prodext"), key},
        {QStringLiteral("ativo"), int(catalog::StatusAtivo)},
        {QStringLiteral("id_prod"), lbl_Id->text().toLongLong()},
        {QStringLiteral("id_loja"), lbl_Loja->text().left(2).toInt()},
        {QStringLiteral("minimo"), QVariant::fromValue(valorDecimal(edt_Minimo))},
        {QStringLiteral("ideal"), QVariant::fromValue(valorDecimal(edt_Ideal))},
        {QStringLiteral("media_dia"), QVariant::fromValue(valorDecimal(edt_VendaMedia))},
        {QStringLiteral("custimpo"), QVariant::fromValue(valorDecimal(edt_CustImpo))},
        {QStringLiteral("custfisc"), QVariant::fromValue(Money())},
        {QStringLiteral("alt_data"), hoje},
        {QStringLiteral("dat_cad"), hoje},
        {QStringLiteral("dat_exc"), QString()},
        {QStringLiteral("dat_preco"), hoje},
        {QStringLiteral("usu_alt"), sessao().nomeUsuario},
        {QStringLiteral("flag_alt"), QStringLiteral("1")},
        {QStringLiteral("alt_hora"), relogio::hora().toString(QStringLiteral("HH:mm:ss"))},
        {QStringLiteral("compraloja"), ck_Compra->isChecked() ? 1 : 0},
        {QStringLiteral("vendeloja"), ck_Vende->isChecked() ? 1 : 0},
        {QStringLiteral("abc"), edt_Abc->text()},
        {QStringLiteral("quebra_estimada"), QVariant::fromValue(valorDecimal(edt_quebra))},
        {QStringLiteral("venda"), QVariant::fromValue(Money())},
        {QStringLiteral("custunit"), QVariant::fromValue(Money())},
        {QStringLiteral("custmed"), QVariant::fromValue(Money())},
        {QStringLiteral("qtest"), QVariant::fromValue(Money())},
        {QStringLiteral("localizacao"), rg_Localizacao->ItemIndex()},
        {QStringLiteral("desc_gondola"), edt_DescGondola->text()},
        {QStringLiteral("comp_gond"), QVariant::fromValue(valorDecimal(edt_CompGond))},
        {QStringLiteral("alt_gond"), QVariant::fromValue(valorDecimal(edt_AltGond))},
        {QStringLiteral("larg_gond"), QVariant::fromValue(valorDecimal(edt_LargGond))},
        {QStringLiteral("and_gond"), valorInteiro(edt_AndGond)},
        {QStringLiteral("qtd_gond"), valorInteiro(edt_QtdGond)},
        {QStringLiteral("qtd_min"), valorInteiro(edt_QtdMinGond)},
        {QStringLiteral("comp_prat"), QVariant::fromValue(valorDecimal(edt_CompPrat))},
        {QStringLiteral("alt_prat"), QVariant::fromValue(valorDecimal(edt_AltPrat))},
        {QStringLiteral("larg_prat"), QVariant::fromValue(valorDecimal(edt_LargPrat))},
        {QStringLiteral("pale_base"), valorInteiro(edt_PaleBase)},
        {QStringLiteral("pale_alt"), valorInteiro(edt_PaleAlt)},
        {QStringLiteral("pale_total"), valorInteiro(edt_PaleTotal)},
        {QStringLiteral("pale_peso"), QVariant::fromValue(valorDecimal(edt_PalePeso))},
        {QStringLiteral("temp_max"), QVariant::fromValue(valorDecimal(edt_TempMax))},
        {QStringLiteral("temp_min"), QVariant::fromValue(valorDecimal(edt_TempMin))},
        {QStringLiteral("vida"), valorInteiro(edt_Vida)},
        {QStringLiteral("empilha_max"), valorInteiro(edt_EmpilhaMax)},
        {QStringLiteral("rua"), edt_Rua->text()},
        {QStringLiteral("predio"), edt_Predio->text()},
        {QStringLiteral("nivel"), valorInteiro(edt_Nivel)},
        {QStringLiteral("perecivel"), ck_Perecivel->isChecked() ? 1 : 0},
        {QStringLiteral("fragil"), ck_Fragil->isChecked() ? 1 : 0},
        {QStringLiteral("lado"), rg_Lado->ItemIndex()},
        {QStringLiteral("ini_med"), valorPeriodo(edt_IniAbc)},
        {QStringLiteral("fim_med"), valorPeriodo(edt_FimAbc)},
        {QStringLiteral("ini_abc"), valorPeriodo(edt_AbcIni)},
        {QStringLiteral("fim_abc"), valorPeriodo(edt_AbcFim)},
        {QStringLiteral("serieu"), QVariant()},
        {QStringLiteral("custmfisc"), QVariant::fromValue(Money())},
        {QStringLiteral("custadm"), QVariant::fromValue(Money())},
    };

    // Filled only by the alteration. An insert leaves it at its default, which is why the insert's
    // outcome is handled and returned before this is examined.
    ResultadoLog resultado;
    // The error text is chosen from existe before the write, so a failure report tells which of
    // the two operations was running.
    const janelas::Falha falhaGravacao{.local = existe ? QStringLiteral("Erro Gravação UpDate ProdLojas")
                                                       : QStringLiteral("Erro Gravação Insert ProdLojas"),
                                       .texto = QStringLiteral("Erro de Gravação Lojas %1"),
                                       .titulo = QStringLiteral("Erro Gravando Tabela "),
                                       .desconecta = false};
    const bool gravou =
        janelas::passoBanco(this, falhaGravacao,
                            [&]
                            {
                                ProdLojasSql sql(meios().banco.conexao());
                                // The return leaves only the lambda; the step still counts as done
                                // and the code after passoBanco goes on.
                                if (!existe)
                                {
                                    sql.insere(valores);
                                    return;
                                }
                                // m_antes supplies the old values for the log, and the last
                                // argument identifies the product and store in readable form.
                                resultado = catalog::alteraComLog(
                                    meios().banco, m_faces.alteracoes, key, valores, m_antes,
                                    QStringLiteral(" Id Prod: ") + lbl_Id->text() + u' ' + lbl_descricao->text() +
                                        QStringLiteral(" Loja: ") + aberto.loja);
                            });
    // Leaves the window open, so the user can try again without retyping.
    if (!gravou)
        return;
    if (!existe)
    {
        Mensagem(QStringLiteral("Inserido com Sucesso"), TituloGravacao);
        close();
        return;
    }
    // The row existed when it was checked above, yet nothing was altered. This is tested ahead of
    // the general failure so that it gets its own message.
    if (resultado.nada())
    {
        Mensagem(janelas::RegistroNaoEncontrado, TituloGravacao);
        return;
    }
    if (!resultado)
    {
        // the change log failed and took the alteration back with it
        Mensagem(resultado.texto + QStringLiteral(". Registro não alterado."), QStringLiteral("Erro Gravando Tabela "));
        return;
    }
    // Reached only when the alteration and its log both went through. close() then runs FormClose
    // by way of closeEvent.
    Mensagem(QStringLiteral("Alterado com Sucesso"), TituloGravacao);
    close();
}
