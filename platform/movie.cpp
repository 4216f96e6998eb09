// movie.cpp -- the movie player on FFmpeg's libraries: AVI files read from a mapped file,
// pictures scaled into a surface box, sound resampled to the audio output's format.
//
// Everything runs on the caller's thread and each decoder gets one thread, so no thread of
// the libraries runs between calls. Packets wait in two bounded queues between the reader
// and the decoders, so a file whose sound runs ahead of its pictures still plays. Only the
// AVI reader is used, on bytes we hand it, so no file name is ever read as a URL.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/movie.h"

namespace plat {

namespace {

constexpr int IO_BUFFER_BYTES = 64 * 1024;
// More than this waiting between reader and decoders means the file does not interleave.
constexpr size_t MAX_QUEUED_PACKET_BYTES = 32u << 20;
constexpr int MAX_DECODE_STEPS = 20000;       // a spin guard: packets read for one picture
constexpr int MAX_SERVICE_PICTURES = 64;      // pictures drawn in one ServiceMovie at most
constexpr s64 MAX_PICTURE_GAP_MS = 10000;     // a longer gap is a damaged time stamp
constexpr s64 DEFAULT_PICTURE_MS = 40;
constexpr s64 PICTURE_GROWTH = 4;           // a picture may grow to this many times the announced area
constexpr s64 MIN_PICTURE_PIXELS = 512 * 512;   // and always to this: the decoders add margins of their own
constexpr s64 SOUND_AHEAD_MS = 300;           // queued ahead of the clock
constexpr s64 SOUND_STALL_MS = 1000;          // an output that takes nothing this long is given up
constexpr int MAX_SOUND_CHANNELS = 8;
constexpr int MAX_SOUND_RATE = 384000;
constexpr int MAX_SOUND_FRAME_SAMPLES = 1 << 20;

char gMovieError[256] = "";

void SetMovieError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SetMovieError(const char* format, ...)
{
  if (gMovieError[0] != 0)
    return;   // the first fault is the one worth reporting
  va_list args;
  va_start(args, format);
  std::vsnprintf(gMovieError, sizeof gMovieError, format, args);
  va_end(args);
}

const char* LibraryErrorText(int code, char* text, size_t size)
{
  if (av_strerror(code, text, size) < 0)
    std::snprintf(text, size, "error %d", code);
  return text;
}

// The mapped file as the libraries' input; reads and seeks stay inside it.
struct MappedInput {
  const u8* data = nullptr;
  size_t size = 0;
  size_t at = 0;
};

int ReadMappedInput(void* opaque, uint8_t* buffer, int size)
{
  MappedInput* input = static_cast<MappedInput*>(opaque);
  if (size <= 0 || input->at >= input->size)
    return AVERROR_EOF;
  const size_t count = std::min(static_cast<size_t>(size), input->size - input->at);
  std::memcpy(buffer, input->data + input->at, count);
  input->at += count;
  return static_cast<int>(count);
}

int64_t SeekMappedInput(void* opaque, int64_t offset, int whence)
{
  MappedInput* input = static_cast<MappedInput*>(opaque);
  const s64 size = static_cast<s64>(input->size);
  if (whence & AVSEEK_SIZE)
    return size;
  whence &= ~AVSEEK_FORCE;
  s64 base = 0;
  if (whence == SEEK_CUR)
    base = static_cast<s64>(input->at);
  else if (whence == SEEK_END)
    base = size;
  else if (whence != SEEK_SET)
    return AVERROR(EINVAL);
  // Checked before adding, so that no offset from the file can overflow.
  if (offset < -size || offset > size || base + offset < 0 || base + offset > size)
    return AVERROR(EINVAL);
  input->at = static_cast<size_t>(base + offset);
  return base + offset;
}

struct PacketQueue {
  std::deque<AVPacket*> packets;
  size_t bytes = 0;
};

void PushPacket(PacketQueue& queue, AVPacket* packet)
{
  queue.bytes += static_cast<size_t>(packet->size);
  queue.packets.push_back(packet);
}

AVPacket* PopPacket(PacketQueue& queue)
{
  AVPacket* packet = queue.packets.front();
  queue.packets.pop_front();
  queue.bytes -= static_cast<size_t>(packet->size);
  return packet;
}

void ClearPacketQueue(PacketQueue& queue)
{
  for (AVPacket* packet : queue.packets)
    av_packet_free(&packet);
  queue.packets.clear();
  queue.bytes = 0;
}

}  // namespace

struct Movie {
  MappedFile file;
  MappedInput input;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  int videoStream = -1;
  int soundStream = -1;
  AVRational videoTimeBase{0, 1};
  AVCodecContext* video = nullptr;
  AVCodecContext* sound = nullptr;
  AVFrame* picture = nullptr;     // the next picture while hasPicture
  AVFrame* soundFrame = nullptr;
  SwsContext* scaler = nullptr;
  SwrContext* resampler = nullptr;
  PacketQueue videoQueue;
  PacketQueue soundQueue;
  bool inputEnded = false;
  bool videoFlushed = false;
  bool videoEnded = false;
  bool soundFlushed = false;
  bool soundEnded = true;         // also true for a movie played without sound
  bool soundOn = false;           // the output takes our sound
  bool hasPicture = false;
  s64 firstStamp = AV_NOPTS_VALUE;
  s64 pictureMs = 0;              // when the next picture falls due
  s64 lastPictureMs = -1;
  s64 pictureStepMs = DEFAULT_PICTURE_MS;
  s64 videoEndMs = 0;             // the last picture's time plus one step
  // Sound in the output's format.
  int soundRate = 0;
  int soundChannels = 0;
  AVSampleFormat soundInFormat = AV_SAMPLE_FMT_NONE;
  int soundInRate = 0;
  int soundInChannels = 0;
  u64 soundFramesQueued = 0;
  std::vector<s16> soundLeft;     // converted, not yet taken by the output
  size_t soundLeftAt = 0;         // in samples
  // Drawing.
  Surface* target = nullptr;
  Rect box;
  AVPixelFormat targetFormat = AV_PIX_FMT_RGB565LE;
  u8* scaled = nullptr;           // the scaler writes here, then rows are copied into the box
  int scaledStride = 0;
  bool started = false;
  bool done = false;
  u32 startMs = 0;
  s32 picturesShown = 0;
};

namespace {

void FailMovie(Movie* movie, const char* what, int code)
{
  char text[128];
  SetMovieError("%s (%s)", what, LibraryErrorText(code, text, sizeof text));
  movie->done = true;
}

s64 ElapsedMs(const Movie* movie)
{
  return static_cast<s64>(static_cast<u32>(TimeMs() - movie->startMs));
}

// ---- Reading packets ----

// Reads one packet into its decoder's queue. False when the input has ended or the queues
// would grow past their bound (a file that does not interleave).
bool ReadMoviePacket(Movie* movie)
{
  if (movie->inputEnded || movie->done)
    return false;
  AVPacket* packet = av_packet_alloc();
  if (packet == nullptr) {
    FailMovie(movie, "no memory for a packet", AVERROR(ENOMEM));
    return false;
  }
  const int result = av_read_frame(movie->format, packet);
  if (result < 0) {
    av_packet_free(&packet);
    movie->inputEnded = true;   // what was read still plays
    if (result != AVERROR_EOF) {
      char text[128];
      SetMovieError("the file is damaged after %d pictures (%s)", movie->picturesShown,
                    LibraryErrorText(result, text, sizeof text));
    }
    return false;
  }
  if (packet->stream_index == movie->videoStream && !movie->videoEnded) {
    PushPacket(movie->videoQueue, packet);
  } else if (packet->stream_index == movie->soundStream && movie->sound != nullptr && !movie->soundEnded) {
    PushPacket(movie->soundQueue, packet);
  } else {
    av_packet_free(&packet);
  }
  if (movie->videoQueue.bytes > MAX_QUEUED_PACKET_BYTES) {
    FailMovie(movie, "the pictures are not interleaved", AVERROR_INVALIDDATA);
    return false;
  }
  // Sound far ahead of the pictures is dropped rather than held without bound.
  while (movie->soundQueue.bytes > MAX_QUEUED_PACKET_BYTES) {
    AVPacket* dropped = PopPacket(movie->soundQueue);
    av_packet_free(&dropped);
  }
  return true;
}

// ---- Pictures ----

// The picture just received becomes the next one, with its time checked.
void TakePicture(Movie* movie)
{
  AVFrame* picture = movie->picture;
  if (picture->width <= 0 || picture->height <= 0 || picture->width > MOVIE_MAX_SIDE
      || picture->height > MOVIE_MAX_SIDE || picture->format < 0) {
    av_frame_unref(picture);
    FailMovie(movie, "a picture has a bad size", AVERROR_INVALIDDATA);
    return;
  }
  const s64 stamp = picture->best_effort_timestamp;
  s64 ms = movie->lastPictureMs < 0 ? 0 : movie->lastPictureMs + movie->pictureStepMs;
  if (stamp != AV_NOPTS_VALUE) {
    if (movie->firstStamp == AV_NOPTS_VALUE)
      movie->firstStamp = stamp;
    s64 delta = 0;
    if (__builtin_sub_overflow(stamp, movie->firstStamp, &delta)) {
      av_frame_unref(picture);
      FailMovie(movie, "a picture has a bad time", AVERROR_INVALIDDATA);
      return;
    }
    ms = av_rescale_q(delta, movie->videoTimeBase, AVRational{1, 1000});
  }
  ms = std::max(ms, movie->lastPictureMs < 0 ? s64{0} : movie->lastPictureMs);   // never backwards
  if (movie->lastPictureMs >= 0 && ms - movie->lastPictureMs > MAX_PICTURE_GAP_MS) {
    av_frame_unref(picture);
    FailMovie(movie, "a picture's time jumps ahead", AVERROR_INVALIDDATA);
    return;
  }
  movie->pictureMs = ms;
  movie->lastPictureMs = ms;
  movie->videoEndMs = ms + movie->pictureStepMs;
  movie->hasPicture = true;
}

// Decodes until the next picture is waiting, the pictures have ended or a fault ended the
// movie.
void DecodeNextPicture(Movie* movie)
{
  for (int step = 0; step < MAX_DECODE_STEPS && !movie->done; ++step) {
    const int received = avcodec_receive_frame(movie->video, movie->picture);
    if (received == 0) {
      TakePicture(movie);
      return;
    }
    if (received == AVERROR_EOF) {
      movie->videoEnded = true;
      return;
    }
    if (received != AVERROR(EAGAIN)) {
      FailMovie(movie, "a picture cannot be decoded", received);
      return;
    }
    if (!movie->videoQueue.packets.empty()) {
      AVPacket* packet = PopPacket(movie->videoQueue);
      const int sent = avcodec_send_packet(movie->video, packet);
      av_packet_free(&packet);
      if (sent < 0 && sent != AVERROR(EAGAIN)) {
        FailMovie(movie, "a picture cannot be decoded", sent);
        return;
      }
    } else if (movie->inputEnded) {
      if (movie->videoFlushed) {
        movie->videoEnded = true;
        return;
      }
      avcodec_send_packet(movie->video, nullptr);   // hands out the pictures it still holds
      movie->videoFlushed = true;
    } else {
      ReadMoviePacket(movie);
    }
  }
  if (!movie->done)
    FailMovie(movie, "no picture follows", AVERROR_INVALIDDATA);
}

void DrawPicture(Movie* movie)
{
  AVFrame* picture = movie->picture;
  const int boxWidth = movie->box.right - movie->box.left;
  const int boxHeight = movie->box.bottom - movie->box.top;
  movie->scaler = sws_getCachedContext(movie->scaler, picture->width, picture->height,
                                       static_cast<AVPixelFormat>(picture->format), boxWidth,
                                       boxHeight, movie->targetFormat, SWS_BILINEAR, nullptr,
                                       nullptr, nullptr);
  if (movie->scaler == nullptr) {
    FailMovie(movie, "a picture's format cannot be converted", AVERROR(EINVAL));
    return;
  }
  uint8_t* planes[4] = {movie->scaled, nullptr, nullptr, nullptr};
  int strides[4] = {movie->scaledStride, 0, 0, 0};
  const int rows = sws_scale(movie->scaler, picture->data, picture->linesize, 0, picture->height,
                             planes, strides);
  av_frame_unref(picture);
  if (rows != boxHeight) {
    FailMovie(movie, "a picture cannot be scaled", AVERROR(EINVAL));
    return;
  }
  // Through our own buffer: the scaler may write past the end of a row.
  LockedRect locked;
  if (movie->target->Lock(&movie->box, locked) != DISPLAY_OK)
    return;   // someone else holds the surface: this picture is skipped
  for (int y = 0; y < boxHeight; ++y)
    std::memcpy(locked.bits + static_cast<size_t>(y) * locked.pitch,
                movie->scaled + static_cast<size_t>(y) * movie->scaledStride,
                static_cast<size_t>(boxWidth) * 2);
  movie->target->Unlock();
  ++movie->picturesShown;
}

// ---- Sound ----

s64 SoundQueuedMs(const Movie* movie)
{
  return movie->soundRate > 0 ? static_cast<s64>(movie->soundFramesQueued * 1000 / movie->soundRate) : 0;
}

// Hands the converted samples to the output; false while some are left over.
bool PassSoundLeft(Movie* movie)
{
  const size_t channels = static_cast<size_t>(movie->soundChannels);
  while (movie->soundLeftAt < movie->soundLeft.size()) {
    const u32 frames = static_cast<u32>((movie->soundLeft.size() - movie->soundLeftAt) / channels);
    const u32 taken = device::QueueMovieSound(movie->soundLeft.data() + movie->soundLeftAt, frames);
    if (taken == 0)
      return false;
    movie->soundLeftAt += static_cast<size_t>(taken) * channels;
    movie->soundFramesQueued += taken;
  }
  movie->soundLeft.clear();
  movie->soundLeftAt = 0;
  return true;
}

// Converts one decoded frame (or, with frame null, what the resampler still holds).
void ConvertSound(Movie* movie, const AVFrame* frame)
{
  const int inSamples = frame != nullptr ? frame->nb_samples : 0;
  const int outSamples = swr_get_out_samples(movie->resampler, inSamples);
  if (outSamples <= 0)
    return;
  movie->soundLeft.assign(static_cast<size_t>(outSamples) * movie->soundChannels, 0);
  movie->soundLeftAt = 0;
  uint8_t* out = reinterpret_cast<uint8_t*>(movie->soundLeft.data());
  const int got = swr_convert(movie->resampler, &out, outSamples,
                              frame != nullptr ? const_cast<const uint8_t**>(frame->extended_data) : nullptr,
                              inSamples);
  movie->soundLeft.resize(got > 0 ? static_cast<size_t>(got) * movie->soundChannels : 0);
}

bool IsSoundFrameUsable(const Movie* movie, const AVFrame* frame)
{
  return frame->format == movie->soundInFormat && frame->sample_rate == movie->soundInRate
         && frame->ch_layout.nb_channels == movie->soundInChannels && frame->nb_samples > 0
         && frame->nb_samples <= MAX_SOUND_FRAME_SAMPLES;
}

// The next piece of sound, or the end of it. A damaged sound packet is skipped: the
// pictures go on.
void DecodeSound(Movie* movie)
{
  for (int step = 0; step < MAX_DECODE_STEPS && !movie->done; ++step) {
    const int received = avcodec_receive_frame(movie->sound, movie->soundFrame);
    if (received == 0) {
      if (IsSoundFrameUsable(movie, movie->soundFrame))
        ConvertSound(movie, movie->soundFrame);
      av_frame_unref(movie->soundFrame);
      return;
    }
    if (received == AVERROR_EOF) {
      ConvertSound(movie, nullptr);
      movie->soundEnded = true;
      return;
    }
    if (received != AVERROR(EAGAIN)) {
      movie->soundEnded = true;
      return;
    }
    if (!movie->soundQueue.packets.empty()) {
      AVPacket* packet = PopPacket(movie->soundQueue);
      avcodec_send_packet(movie->sound, packet);
      av_packet_free(&packet);
    } else if (movie->inputEnded) {
      if (movie->soundFlushed) {
        movie->soundEnded = true;
        return;
      }
      avcodec_send_packet(movie->sound, nullptr);
      movie->soundFlushed = true;
    } else {
      ReadMoviePacket(movie);
    }
  }
}

void FeedSound(Movie* movie, s64 now)
{
  for (int step = 0; step < MAX_DECODE_STEPS && movie->soundOn && !movie->done; ++step) {
    if (!PassSoundLeft(movie))
      return;
    if (movie->soundEnded || SoundQueuedMs(movie) - now >= SOUND_AHEAD_MS)
      return;
    DecodeSound(movie);
  }
}

void UpdateMovieDone(Movie* movie, s64 now)
{
  if (movie->done || !movie->videoEnded || movie->hasPicture || now < movie->videoEndMs)
    return;
  if (!movie->soundOn) {
    movie->done = true;
    return;
  }
  const s64 soundEnd = SoundQueuedMs(movie);
  const bool soundOut = movie->soundEnded && movie->soundLeftAt >= movie->soundLeft.size();
  if ((soundOut && now >= soundEnd) || now >= soundEnd + SOUND_STALL_MS)
    movie->done = true;
}

// ---- Opening ----

bool OpenDecoder(AVFormatContext* format, int stream, const AVCodec* codec, AVCodecContext** out)
{
  AVCodecContext* context = avcodec_alloc_context3(codec);
  if (context == nullptr)
    return false;
  context->thread_count = 1;   // no decoder thread runs between our calls
  if (avcodec_parameters_to_context(context, format->streams[stream]->codecpar) < 0
      || avcodec_open2(context, codec, nullptr) < 0) {
    avcodec_free_context(&context);
    return false;
  }
  *out = context;
  return true;
}

// The sound decoder and its resampler to the output's format; without them the movie plays
// silent, which is no fault of the file.
void OpenSound(Movie* movie, const AVCodec* codec)
{
  int rate = 0;
  int channels = 0;
  if (movie->soundStream < 0 || !device::GetMovieSoundFormat(&rate, &channels) || rate <= 0
      || channels < 1 || channels > 2)
    return;
  if (!OpenDecoder(movie->format, movie->soundStream, codec, &movie->sound))
    return;
  AVCodecContext* sound = movie->sound;
  const int inChannels = sound->ch_layout.nb_channels;
  AVChannelLayout inLayout{};
  AVChannelLayout outLayout{};
  bool ready = inChannels >= 1 && inChannels <= MAX_SOUND_CHANNELS && sound->sample_rate > 0
               && sound->sample_rate <= MAX_SOUND_RATE && sound->sample_fmt != AV_SAMPLE_FMT_NONE;
  if (ready) {
    if (sound->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
      av_channel_layout_default(&inLayout, inChannels);
    else
      ready = av_channel_layout_copy(&inLayout, &sound->ch_layout) == 0;
    av_channel_layout_default(&outLayout, channels);
  }
  ready = ready
          && swr_alloc_set_opts2(&movie->resampler, &outLayout, AV_SAMPLE_FMT_S16, rate, &inLayout,
                                 sound->sample_fmt, sound->sample_rate, 0, nullptr) == 0
          && swr_init(movie->resampler) == 0 && (movie->soundFrame = av_frame_alloc()) != nullptr;
  av_channel_layout_uninit(&inLayout);
  av_channel_layout_uninit(&outLayout);
  if (!ready) {
    swr_free(&movie->resampler);
    avcodec_free_context(&movie->sound);
    return;
  }
  movie->soundRate = rate;
  movie->soundChannels = channels;
  movie->soundInFormat = sound->sample_fmt;
  movie->soundInRate = sound->sample_rate;
  movie->soundInChannels = inChannels;
  movie->soundEnded = false;
}

s64 PictureStepMs(AVFormatContext* format, AVStream* stream)
{
  const AVRational rate = av_guess_frame_rate(format, stream, nullptr);
  if (rate.num <= 0 || rate.den <= 0)
    return DEFAULT_PICTURE_MS;
  return std::clamp<s64>(av_rescale(1000, rate.den, rate.num), 1, 1000);
}

// The container, its streams and the picture decoder; false (with the error set) when the
// file cannot be played.
bool OpenMovieStreams(Movie* movie)
{
  char text[128];
  movie->input.data = movie->file.data;
  movie->input.size = movie->file.size;
  u8* buffer = static_cast<u8*>(av_malloc(IO_BUFFER_BYTES));
  if (buffer != nullptr)
    movie->io = avio_alloc_context(buffer, IO_BUFFER_BYTES, 0, &movie->input, ReadMappedInput,
                                   nullptr, SeekMappedInput);
  movie->format = avformat_alloc_context();
  if (movie->io == nullptr || movie->format == nullptr) {
    if (movie->io == nullptr)
      av_free(buffer);
    SetMovieError("no memory for the reader");
    return false;
  }
  movie->format->pb = movie->io;
  int result = avformat_open_input(&movie->format, "", av_find_input_format("avi"), nullptr);
  if (result < 0) {
    SetMovieError("not an AVI file (%s)", LibraryErrorText(result, text, sizeof text));
    return false;   // the reader freed the format context
  }
  result = avformat_find_stream_info(movie->format, nullptr);
  if (result < 0) {
    SetMovieError("its streams cannot be read (%s)", LibraryErrorText(result, text, sizeof text));
    return false;
  }
  const AVCodec* videoCodec = nullptr;
  movie->videoStream = av_find_best_stream(movie->format, AVMEDIA_TYPE_VIDEO, -1, -1, &videoCodec, 0);
  if (movie->videoStream < 0 || videoCodec == nullptr) {
    SetMovieError("no pictures this program can decode");
    return false;
  }
  AVStream* stream = movie->format->streams[movie->videoStream];
  const AVCodecParameters* video = stream->codecpar;
  if (video->width <= 0 || video->height <= 0 || video->width > MOVIE_MAX_SIDE
      || video->height > MOVIE_MAX_SIDE || stream->time_base.num <= 0 || stream->time_base.den <= 0) {
    SetMovieError("bad picture size %d x %d", video->width, video->height);
    return false;
  }
  movie->videoTimeBase = stream->time_base;
  movie->pictureStepMs = PictureStepMs(movie->format, stream);
  if (!OpenDecoder(movie->format, movie->videoStream, videoCodec, &movie->video)
      || (movie->picture = av_frame_alloc()) == nullptr) {
    SetMovieError("the picture decoder cannot start");
    return false;
  }
  // A damaged stream that grows its pictures far past the size the file announced would have
  // each allocated and cleared at up to 4096 x 4096 before it is refused: the decoder refuses
  // them at once.
  movie->video->max_pixels = std::max(MIN_PICTURE_PIXELS, s64(video->width) * video->height * PICTURE_GROWTH);
  const AVCodec* soundCodec = nullptr;
  movie->soundStream = av_find_best_stream(movie->format, AVMEDIA_TYPE_AUDIO, -1,
                                           movie->videoStream, &soundCodec, 0);
  if (movie->soundStream >= 0 && soundCodec != nullptr)
    OpenSound(movie, soundCodec);
  return true;
}

}  // namespace

bool InitMovies()
{
  // The libraries' own messages would only repeat ours, in their words.
  av_log_set_level(AV_LOG_QUIET);
  return av_find_input_format("avi") != nullptr;
}

const char* GetMovieError()
{
  return gMovieError;
}

Movie* OpenMovie(const char* path, s32* width, s32* height)
{
  gMovieError[0] = 0;
  if (path == nullptr || width == nullptr || height == nullptr) {
    SetMovieError("no file");
    return nullptr;
  }
  Movie* movie = new Movie;
  if (!MapFile(path, movie->file) || movie->file.size == 0) {
    SetMovieError("the file is missing, empty or unreadable");
    CloseMovie(movie);
    return nullptr;
  }
  if (!OpenMovieStreams(movie)) {
    CloseMovie(movie);
    return nullptr;
  }
  DecodeNextPicture(movie);
  if (!movie->hasPicture) {
    SetMovieError("the file ends before its first picture");
    CloseMovie(movie);
    return nullptr;
  }
  *width = movie->picture->width;
  *height = movie->picture->height;
  return movie;
}

bool StartMovie(Movie* movie, Surface* target, const Rect& box)
{
  if (movie == nullptr || target == nullptr || movie->started || box.left < 0 || box.top < 0
      || box.right <= box.left || box.bottom <= box.top || box.right > target->Width()
      || box.bottom > target->Height())
    return false;
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  movie->scaledStride = (width * 2 + 63) / 64 * 64 + 64;
  movie->scaled = static_cast<u8*>(av_mallocz(static_cast<size_t>(movie->scaledStride) * (height + 2)));
  if (movie->scaled == nullptr)
    return false;
  movie->target = target;
  movie->box = box;
  movie->targetFormat = target->Format() == PixelFormat::Rgb555 ? AV_PIX_FMT_RGB555LE : AV_PIX_FMT_RGB565LE;
  movie->soundOn = movie->sound != nullptr && device::StartMovieSound();
  if (!movie->soundOn) {
    movie->soundEnded = true;   // no output takes it: its packets are dropped as they come
    ClearPacketQueue(movie->soundQueue);
  }
  movie->startMs = TimeMs();
  movie->started = true;
  return true;
}

void ServiceMovie(Movie* movie)
{
  if (movie == nullptr || !movie->started || movie->done)
    return;
  const s64 now = ElapsedMs(movie);
  for (int drawn = 0; drawn < MAX_SERVICE_PICTURES && !movie->done;) {
    if (!movie->hasPicture && !movie->videoEnded)
      DecodeNextPicture(movie);
    if (!movie->hasPicture || movie->pictureMs > now)
      break;
    DrawPicture(movie);
    movie->hasPicture = false;
    ++drawn;
  }
  FeedSound(movie, now);
  UpdateMovieDone(movie, now);
}

u32 GetMovieWaitMs(const Movie* movie)
{
  if (movie == nullptr || !movie->started || movie->done || !movie->hasPicture)
    return 0;
  const s64 wait = movie->pictureMs - ElapsedMs(movie);
  return wait > 0 ? static_cast<u32>(wait) : 0;
}

bool IsMovieDone(const Movie* movie)
{
  return movie == nullptr || movie->done;
}

s32 GetMoviePicturesShown(const Movie* movie)
{
  return movie != nullptr ? movie->picturesShown : 0;
}

void CloseMovie(Movie* movie)
{
  if (movie == nullptr)
    return;
  if (movie->soundOn)
    device::StopMovieSound();
  ClearPacketQueue(movie->videoQueue);
  ClearPacketQueue(movie->soundQueue);
  sws_freeContext(movie->scaler);
  swr_free(&movie->resampler);
  av_frame_free(&movie->picture);
  av_frame_free(&movie->soundFrame);
  avcodec_free_context(&movie->video);
  avcodec_free_context(&movie->sound);
  avformat_close_input(&movie->format);   // leaves our own reader alone
  if (movie->io != nullptr) {
    av_freep(&movie->io->buffer);
    avio_context_free(&movie->io);
  }
  av_free(movie->scaled);
  UnmapFile(movie->file);
  delete movie;
}

}  // namespace plat
