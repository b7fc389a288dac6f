/*
 * Lets the user type a period and then rewrites the average daily sales or the ABC classes of a
 * whole store. A button click opens the two date boxes through preparaPeriodo, and Enter in a box
 * reaches leData by way of Data2 or Data3. Enter in an end box also checks the pair, asks for
 * confirmation and runs vendaMedia or abc, which hand the SQL to ProdLojasSql. The button stays
 * disabled from its click until the run ends or the user answers no, so a statistic is not started
 * twice.
 */
#include "catalog/lojas/RecalculoVendas.h"

#include "catalog/lojas/dados/ProdLojasSql.h"
#include "core/Meios.h"
#include "core/janelas/FormPadrao.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"

#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QPushButton>

namespace catalog
{
namespace
{
const QString TituloMedia = QStringLiteral("Atualização de Venda Média");
const QColor CorDataLida(0xAE, 0xDE, 0xF0);

// Accepts only the full dd/MM/yyyy form that leData writes back; an empty or partly typed box
// gives nullopt.
std::optional<QDate> dataDoCampo(const QLineEdit *e)
{
    const QDate d = QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}
} // namespace

// Product and store come as functions, asked when a calculation runs, so the figures follow what
// the window shows at that moment. The date boxes stay closed until a button opens them.
RecalculoVendas::RecalculoVendas(TFormBase *janela, const Controles &c, std::function<qint64()> produto,
                                 std::function<QString()> loja)
    : m_janela(janela), m_c(c), m_produto(std::move(produto)), m_loja(std::move(loja))
{
    for (QLineEdit *e : {m_c.edt_IniAbc, m_c.edt_FimAbc, m_c.edt_AbcIni, m_c.edt_AbcFim})
        e->setEnabled(false);
}

// From 01/03 to 31/03 daysTo gives 30 and the result is 31. A single day gives 1, so with the
// start not after the end, as leData ensures, the average never divides by zero.
int RecalculoVendas::dias(const QDate &inicio, const QDate &fim)
{
    return int(inicio.daysTo(fim)) + 1;
}

void RecalculoVendas::espera(bool mostra)
{
    if (m_c.espera)
        m_c.espera->setVisible(mostra);
}

// Proposes a period the user can confirm with Enter. Both ends count, so going back 40 days makes
// 41: for 10/05/2024 the start is 31/03/2024.
void RecalculoVendas::preparaPeriodo(QPushButton *botao, QLineEdit *inicio, QLineEdit *fim)
{
    m_janela->Mensagem(QStringLiteral("Informe Data Inicial e Final p/ Estatística"),
                       QStringLiteral("Recalcular Venda Média"));
    botao->setEnabled(false);
    const QDate hoje = relogio::hoje();
    inicio->setText(br::formatDate(hoje.addDays(-40)));
    fim->setText(br::formatDate(hoje));
    inicio->setEnabled(true);
    fim->setEnabled(true);
    inicio->setFocus();
}

void RecalculoVendas::btc_VendaMediaClick()
{
    preparaPeriodo(m_c.btc_VendaMedia, m_c.edt_IniAbc, m_c.edt_FimAbc);
}

void RecalculoVendas::btc_AbcClick()
{
    preparaPeriodo(m_c.btc_Abc, m_c.edt_AbcIni, m_c.edt_AbcFim);
}

void RecalculoVendas::Data2(QObject *Sender, QChar &Key)
{
    if (Key != QChar(13))
        return;
    // The end box is passed a second time only when it is the sender; for a start box the nullptr
    // makes leData stop after tidying the date.
    if (auto *e = qobject_cast<QLineEdit *>(Sender))
        leData(e, e == m_c.edt_FimAbc ? e : nullptr);
}

void RecalculoVendas::Data3(QObject *Sender, QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (auto *e = qobject_cast<QLineEdit *>(Sender))
        leData(e, e == m_c.edt_AbcFim ? e : nullptr);
}

// Rewrites the typed date in full form, or clears the box with a message. With fimDoPeriodo set it
// goes on to validate the period, ask and calculate.
void RecalculoVendas::leData(QLineEdit *box, QLineEdit *fimDoPeriodo)
{
    auto invalida = [&]
    {
        m_janela->Mensagem(QStringLiteral("Data Inválida"), QStringLiteral("Entrada de Dados"));
        box->clear();
    };
    const QString texto = box->text().trimmed();
    // One to five characters cannot hold day, month and year. Empty text passes here and is
    // refused by the date check below.
    if (!texto.isEmpty() && texto.size() <= 5)
    {
        invalida();
        return;
    }
    QString digitos = TFormBase::So_Numeros(texto);
    TFormBase::setColour(box, CorDataLida);
    // A two-digit year is taken as 20yy: 05/03/24 becomes 050324, then 05032024, and is read as
    // 05/03/2024.
    if (digitos.size() == 6)
        digitos.insert(4, QStringLiteral("20"));
    const QDate data = QDate::fromString(digitos.left(2) + u'/' + digitos.mid(2, 2) + u'/' + digitos.mid(4, 4),
                                         QStringLiteral("dd/MM/yyyy"));
    // The length is checked too, because mid(4, 4) would drop a ninth digit and still yield a
    // valid date.
    if (!data.isValid() || digitos.size() != 8)
    {
        invalida();
        return;
    }
    box->setText(br::formatDate(data));
    if (!fimDoPeriodo)
        return;

    // Which end box was confirmed decides the statistic, and with it the start box and the button
    // to use.
    const bool media = fimDoPeriodo == m_c.edt_FimAbc;
    QLineEdit *inicioBox = media ? m_c.edt_IniAbc : m_c.edt_AbcIni;
    QPushButton *botao = media ? m_c.btc_VendaMedia : m_c.btc_Abc;
    const auto inicio = dataDoCampo(inicioBox);
    const auto fim = dataDoCampo(fimDoPeriodo);
    // A start that is not yet a full date ends the reading quietly, with both boxes still open for
    // typing.
    if (!inicio || !fim)
        return;
    // Equal dates pass and make a period of one day.
    if (*inicio > *fim)
    {
        m_janela->Mensagem(QStringLiteral("Data Final deve Ser Maior que Inicial"), QStringLiteral("Datas"));
        fimDoPeriodo->clear();
        inicioBox->setFocus();
        return;
    }
    // The boxes close before the question and stay closed after either answer; the button opens
    // them again with a fresh default period.
    inicioBox->setEnabled(false);
    fimDoPeriodo->setEnabled(false);
    const bool sim = m_janela->Confirma(media ? QStringLiteral("Gera Nova Estatística de Venda Média ?")
                                              : QStringLiteral("Gera Nova Estatística ABC de Vendas ?"));
    if (!sim)
    {
        espera(false);
        botao->setEnabled(true);
        if (m_c.focoAposNao)
            m_c.focoAposNao->setFocus();
        return;
    }
    espera(true);
    // The calculation blocks this thread, so the wait picture has to be painted now. Leaving user
    // input out keeps a click or key from being handled in between.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (media)
        vendaMedia(*inicio, *fim);
    else
        abc(*inicio, *fim);
}

void RecalculoVendas::falhaLeitura()
{
    janelas::avisaSemConexao(m_janela);
    m_janela->Mensagem(QStringLiteral("Tente Novamente"), QStringLiteral("Leitura Vendas"));
}

// Works in two steps: the window's own product is calculated and shown, then one statement
// rewrites the averages of the store. 82 units in a 41-day period show as 2. A product without
// sales shows zero and the store-wide step still runs.
void RecalculoVendas::vendaMedia(const QDate &inicio, const QDate &fim)
{
    const QString ini = TFuncGerais::Dat_Car(inicio);
    const QString fin = TFuncGerais::Dat_Car(fim);
    const int loja = m_loja().toInt();
    const int n = dias(inicio, fim);
    bool ok = janelas::conecta(m_janela);
    try
    {
        if (ok)
        {
            ProdLojasSql sql(m_janela->meios().banco.conexao());
            // The product's own figure counts units; the store-wide one below counts the quantity sold.
            const Money media = sql.unidadesVendidas(m_produto(), loja, ini, fin) / Money(n);
            m_c.edt_VendaMedia->setText(br::formatFloat(QStringLiteral("###,###,##0.0000"), media));
            if (!media.isZero())
                m_janela->Mensagem(QStringLiteral("Venda Média do Item Recalculada"), TituloMedia);
            else
                m_janela->Mensagem(QStringLiteral("Produto sem Movimento no Período"));
            m_janela->Mensagem(QStringLiteral("Recalculando agora Todo Período"), TituloMedia);
            sql.recalculaMedias(loja, ini, fin, n);
        }
    }
    catch (const db::DbError &)
    {
        // A missing connection and a failed statement end in the same place, so the user gets one
        // kind of notice and the button comes back below.
        ok = false;
    }
    if (ok)
        m_janela->Mensagem(QStringLiteral("Venda Média dos Itens Recalculada no Período"), TituloMedia);
    else
        falhaLeitura();
    espera(false);
    m_c.btc_VendaMedia->setEnabled(true);
    m_c.btc_VendaMedia->setFocus();
}

// The classes depend on the sales of the whole store, so the update runs first and the product's
// class is read back afterwards.
void RecalculoVendas::abc(const QDate &inicio, const QDate &fim)
{
    const QString loja = m_loja();
    bool ok = janelas::conecta(m_janela);
    try
    {
        if (ok)
        {
            ProdLojasSql sql(m_janela->meios().banco.conexao());
            sql.recalculaAbc(loja.toInt(), TFuncGerais::Dat_Car(inicio), TFuncGerais::Dat_Car(fim));
            // The box shows the class just computed, so a later save does not write the old one back.
            if (const auto classe = sql.classeAbc(chaveProdExt(m_produto(), loja)))
                m_c.edt_Abc->setText(*classe);
        }
    }
    catch (const db::DbError &)
    {
        ok = false;
    }
    if (ok)
        m_janela->Mensagem(QStringLiteral("ABC dos Itens Recalculado no Período"),
                           QStringLiteral("Atualização de Venda ABC"));
    else
    {
        // Besides the notice to the user, a failed ABC run is written to the error log.
        falhaLeitura();
        m_janela->meios().erros.GravaErro(QStringLiteral("Erro Gravação ABC Vendas, ProdLojas"),
                                          QStringLiteral("UpDate ABC de Vendas"));
    }
    espera(false);
    m_c.btc_Abc->setEnabled(true);
    m_c.btc_Abc->setFocus();
}
} // namespace catalog
