#include "acessox11.h"

#include <QGuiApplication>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// What the X server hands back, freed with free().
template <typename T>
struct Resposta
{
    T *dados = nullptr;
    ~Resposta() { std::free(dados); }
    T *operator->() const { return dados; }
    explicit operator bool() const { return dados != nullptr; }
};

class AcessoX11 final : public AcessoATela
{
public:
    AcessoX11(xcb_connection_t *conexao, xcb_window_t raiz, QImage::Format formato, int bitsPorPixel, int alinhamento)
        : m_conexao(conexao), m_raiz(raiz), m_formato(formato), m_bitsPorPixel(bitsPorPixel),
          m_alinhamento(alinhamento)
    {
    }

    QPoint ponteiro() override
    {
        const Resposta<xcb_query_pointer_reply_t> onde{ xcb_query_pointer_reply(
            m_conexao, xcb_query_pointer(m_conexao, m_raiz), nullptr) };
        // On another X screen the position says nothing of this one.
        if (onde && onde->same_screen)
            m_ultimo = QPoint(onde->root_x, onde->root_y);
        return m_ultimo;
    }

    bool prende(QWindow *janela) override
    {
        // Qt's pointer grab (XInput 2) reports success whatever the server
        // answers; a core grab tells whether another client holds the
        // pointer. It is let go before Qt's own, which would not replace it.
        const auto janelaX = xcb_window_t(janela->winId());
        const Resposta<xcb_grab_pointer_reply_t> ponteiro{ xcb_grab_pointer_reply(
            m_conexao,
            xcb_grab_pointer(m_conexao, false, janelaX, XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC,
                             XCB_GRAB_MODE_ASYNC, XCB_WINDOW_NONE, XCB_CURSOR_NONE, XCB_CURRENT_TIME),
            nullptr) };
        if (!ponteiro || ponteiro->status != XCB_GRAB_STATUS_SUCCESS)
            return false;
        xcb_ungrab_pointer(m_conexao, XCB_CURRENT_TIME);
        return AcessoATela::prende(janela);
    }

    // The server sends every motion to the window that holds the pointer.
    bool avisaMovimentos() const override { return true; }

    void movePonteiro(QPoint ponto) override
    {
        xcb_warp_pointer(m_conexao, XCB_NONE, m_raiz, 0, 0, 0, 0, qint16(ponto.x()), qint16(ponto.y()));
        xcb_flush(m_conexao);
    }


protected:
    QImage lePixels(const QRect &area) override
    {
        if (area.isEmpty())
            return {};
        // The same connection as Qt's: the image comes after whatever Qt
        // asked before, the magnifier's move included.
        xcb_generic_error_t *erro = nullptr;
        const Resposta<xcb_get_image_reply_t> imagem{ xcb_get_image_reply(
            m_conexao,
            xcb_get_image(m_conexao, XCB_IMAGE_FORMAT_Z_PIXMAP, m_raiz, qint16(area.x()), qint16(area.y()),
                          quint16(area.width()), quint16(area.height()), ~0u),
            &erro) };
        std::free(erro);
        if (!imagem)
            return {};
        const int bitsPorLinha = area.width() * m_bitsPorPixel;
        const int bytesPorLinha = (bitsPorLinha + m_alinhamento - 1) / m_alinhamento * m_alinhamento / 8;
        if (xcb_get_image_data_length(imagem.dados) < bytesPorLinha * area.height())
            return {};
        const QImage vista(xcb_get_image_data(imagem.dados), area.width(), area.height(), bytesPorLinha, m_formato);
        // A copy of its own: the server's answer is freed on return, and
        // converting to the format it already has would share its pixels.
        return m_formato == QImage::Format_RGB32 ? vista.copy() : vista.convertToFormat(QImage::Format_RGB32);
    }

private:
    xcb_connection_t *m_conexao;
    xcb_window_t m_raiz;
    QImage::Format m_formato;
    int m_bitsPorPixel;
    int m_alinhamento;
    QPoint m_ultimo;
};

// The QImage format of the root window's pixels as the server sends them.
QImage::Format formatoDaRaiz(const xcb_setup_t *setup, const xcb_screen_t *tela, int &bitsPorPixel, int &alinhamento)
{
    bitsPorPixel = 0;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
        if (f.data->depth == tela->root_depth) {
            bitsPorPixel = f.data->bits_per_pixel;
            alinhamento = f.data->scanline_pad;
        }
    }
    const xcb_visualtype_t *visual = nullptr;
    for (auto d = xcb_screen_allowed_depths_iterator(tela); d.rem && !visual; xcb_depth_next(&d)) {
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
            if (v.data->visual_id == tela->root_visual) {
                visual = v.data;
                break;
            }
        }
    }
    // QImage reads a pixel as a whole number in this machine's byte order.
    const bool ordemDaMaquina =
        (setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) == (Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    if (!visual || !ordemDaMaquina || alinhamento <= 0 || alinhamento % 8 != 0)
        return QImage::Format_Invalid;
    const auto mascaras = [visual](quint32 r, quint32 g, quint32 b) {
        return visual->red_mask == r && visual->green_mask == g && visual->blue_mask == b;
    };
    if (bitsPorPixel == 32 && mascaras(0xff0000, 0xff00, 0xff))
        return QImage::Format_RGB32;
    if (bitsPorPixel == 32 && mascaras(0x3ff00000, 0xffc00, 0x3ff))
        return QImage::Format_RGB30;
    if (bitsPorPixel == 16 && mascaras(0xf800, 0x7e0, 0x1f))
        return QImage::Format_RGB16;
    return QImage::Format_Invalid;
}

} // namespace

std::unique_ptr<AcessoATela> criaAcessoX11()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *conexao = x11 ? x11->connection() : nullptr;
    if (!conexao)
        return nullptr;
    // The X screen of the display Qt opened, as DISPLAY names it.
    char *maquina = nullptr;
    int display = 0, numero = 0;
    if (!xcb_parse_display(nullptr, &maquina, &display, &numero))
        numero = 0;
    std::free(maquina);
    const xcb_setup_t *setup = xcb_get_setup(conexao);
    auto telas = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < numero && telas.rem > 1; ++i)
        xcb_screen_next(&telas);
    if (!telas.rem)
        return nullptr;
    int bitsPorPixel = 0, alinhamento = 0;
    const QImage::Format formato = formatoDaRaiz(setup, telas.data, bitsPorPixel, alinhamento);
    if (formato == QImage::Format_Invalid)
        return nullptr;
    return std::make_unique<AcessoX11>(conexao, telas.data->root, formato, bitsPorPixel, alinhamento);
}

#else

std::unique_ptr<AcessoATela> criaAcessoX11()
{
    return nullptr;
}

#endif
