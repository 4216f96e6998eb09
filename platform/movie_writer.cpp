// movie_writer.cpp -- AVI files encoded with FFmpeg's libraries into memory, then written
// in one replacement of the file.
//
// Every encoder and the muxer run bit-exact on one thread, so a movie made twice from the
// same pictures and sound has the same bytes on every machine.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/movie_writer.h"

namespace plat {

namespace {

// Turns 16-bit pictures and mono samples into an AVI held in memory. BeginMovieFile opens the
// muxer, then the encoders and their streams, then writes the header. AddMoviePicture and
// AddMovieSound convert or collect input and pass it through SendToEncoder, whose packets reach
// the muxer and, by way of the io callbacks, the bytes vector. FinishMovieFile drains the
// encoders, writes the trailer, replaces the target file and frees the writer, whatever the
// outcome. The calls share one MovieWriter without a lock, and its failed flag stops further work
// after an encoding error.
constexpr int IO_BUFFER_BYTES = 64 * 1024;
constexpr s32 MIN_SIDE = 16;
constexpr s32 MAX_SIDE = 4096;
constexpr s32 MAX_FRAMES_PER_SECOND = 60;
constexpr s64 SOUND_BIT_RATE = 64000;
constexpr int PICTURE_QUALITY = 3;   // the MPEG-4 quantiser: small files, clean edges

// The write callback lost its non-const buffer in later library versions.
#if LIBAVFORMAT_VERSION_MAJOR >= 61
using WriteBuffer = const uint8_t*;
#else
using WriteBuffer = uint8_t*;
#endif

// Rate 0, meaning a silent movie, is not accepted here; BeginMovieFile tests for it first.
bool IsSoundRate(s32 rate)
{
  return rate == 22050 || rate == 44100 || rate == 48000;
}

}  // namespace

// Owns every library object. Pointers start null and are filled in as opening proceeds, so
// FreeMovieWriter can clean up after a failure at any step.
struct MovieWriter {
  std::string path;
  std::vector<u8> bytes;   // the file as the muxer wrote it, seeks included
  // Where the next write lands in bytes; it stays between 0 and bytes.size().
  size_t at = 0;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* sound = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* soundStream = nullptr;
  AVFrame* picture = nullptr;
  AVFrame* soundFrame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* converter = nullptr;
  s32 width = 0;
  s32 height = 0;
  // Doubles as the next picture's timestamp, since the video time base is one picture long.
  s64 picturesSent = 0;
  // Doubles as the next sound frame's timestamp, counted in samples; padding at the end is counted
  // too.
  s64 samplesSent = 0;
  std::vector<s16> soundWaiting;   // less than one encoder frame
  bool headerWritten = false;
  // Once set it stays set: later Add calls return false and FinishMovieFile leaves the target file
  // alone.
  bool failed = false;
};

namespace {

// Overwrites in place and grows the vector just for the part past its end. With 1000 bytes held
// and at = 4, writing 4 bytes replaces bytes 4 to 7 and the size stays 1000; at 998 the same write
// grows it to 1002.
int WriteMovieBytes(void* opaque, WriteBuffer buffer, int size)
{
  MovieWriter* writer = static_cast<MovieWriter*>(opaque);
  if (size < 0)
    return AVERROR(EINVAL);
  const size_t end = writer->at + static_cast<size_t>(size);
  if (end > writer->bytes.size())
    writer->bytes.resize(end);
  std::memcpy(writer->bytes.data() + writer->at, buffer, static_cast<size_t>(size));
  writer->at = end;
  return size;
}

int64_t SeekMovieBytes(void* opaque, int64_t offset, int whence)
{
  MovieWriter* writer = static_cast<MovieWriter*>(opaque);
  const s64 size = static_cast<s64>(writer->bytes.size());
  // A size query, not a move: the write position must stay as it is.
  if (whence & AVSEEK_SIZE)
    return size;
  whence &= ~AVSEEK_FORCE;
  // With 1000 bytes held and at = 600, SEEK_CUR with -100 gives 500 and SEEK_END with -10 gives
  // 990.
  const s64 base = whence == SEEK_CUR ? static_cast<s64>(writer->at) : whence == SEEK_END ? size : 0;
  // Offset is bounded by the size first, so that base + offset cannot overflow in the tests after
  // it. A seek past the end is refused, which means a write never leaves a gap.
  if ((whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) || offset < -size
      || offset > size || base + offset < 0 || base + offset > size)
    return AVERROR(EINVAL);
  writer->at = static_cast<size_t>(base + offset);
  return base + offset;
}

// Hands every packet the encoder has ready to the muxer.
bool WriteEncodedPackets(MovieWriter* writer, AVCodecContext* encoder, AVStream* stream)
{
  for (;;) {
    const int result = avcodec_receive_packet(encoder, writer->packet);
    // Both count as success: EAGAIN means the encoder wants more input, EOF that it has been fully
    // drained.
    if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
      return true;
    if (result < 0)
      return false;
    // The muxer may pick another stream time base when it writes the header, so encoder times are
    // converted for every packet.
    av_packet_rescale_ts(writer->packet, encoder->time_base, stream->time_base);
    writer->packet->stream_index = stream->index;
    // Takes over the packet's data and leaves the packet blank, ready for the next receive. The
    // muxer may hold packets back to interleave pictures and sound by time.
    if (av_interleaved_write_frame(writer->format, writer->packet) < 0)
      return false;
  }
}

// A null frame starts the final drain, after which the encoder takes no more input. Emptying the
// encoder after each send leaves it ready to accept the next frame.
bool SendToEncoder(MovieWriter* writer, AVCodecContext* encoder, AVStream* stream, const AVFrame* frame)
{
  return avcodec_send_frame(encoder, frame) >= 0 && WriteEncodedPackets(writer, encoder, stream);
}

bool OpenPictureEncoder(MovieWriter* writer, s32 framesPerSecond)
{
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (codec == nullptr || (writer->video = avcodec_alloc_context3(codec)) == nullptr)
    return false;
  AVCodecContext* video = writer->video;
  video->width = writer->width;
  video->height = writer->height;
  video->time_base = AVRational{1, framesPerSecond};
  video->framerate = AVRational{framesPerSecond, 1};
  video->pix_fmt = AV_PIX_FMT_YUV420P;
  // At most one second of pictures between key pictures.
  video->gop_size = framesPerSecond;
  // Without B-frames, packets come out in the order the pictures went in.
  video->max_b_frames = 0;
  video->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
  // The quality is in lambda units, hence the factor; it takes effect because the QSCALE flag is
  // set above.
  video->global_quality = FF_QP2LAMBDA * PICTURE_QUALITY;
  video->thread_count = 1;
  // Must be set before avcodec_open2, which is when the encoder prepares its headers.
  if (writer->format->oformat->flags & AVFMT_GLOBALHEADER)
    video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(video, codec, nullptr) < 0)
    return false;
  writer->videoStream = avformat_new_stream(writer->format, nullptr);
  // Copied after the encoder is open, so that the stream also gets the header data the encoder
  // made.
  if (writer->videoStream == nullptr
      || avcodec_parameters_from_context(writer->videoStream->codecpar, video) < 0)
    return false;
  writer->videoStream->time_base = video->time_base;
  writer->picture = av_frame_alloc();
  if (writer->picture == nullptr)
    return false;
  writer->picture->format = AV_PIX_FMT_YUV420P;
  writer->picture->width = writer->width;
  writer->picture->height = writer->height;
  // Both sizes are equal, so this changes the pixel format and does no scaling. The accurate and
  // bit-exact flags keep the result the same across processors.
  writer->converter = sws_getContext(writer->width, writer->height, AV_PIX_FMT_RGB565LE,
                                     writer->width, writer->height, AV_PIX_FMT_YUV420P,
                                     SWS_BILINEAR | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr,
                                     nullptr, nullptr);
  // The buffer is sized from the format, width and height set above.
  return writer->converter != nullptr && av_frame_get_buffer(writer->picture, 0) >= 0;
}

bool OpenSoundEncoder(MovieWriter* writer, s32 soundRate)
{
  // The fixed-point encoder: the same bytes whatever the processor's floating point does.
  const AVCodec* codec = avcodec_find_encoder_by_name("mp2fixed");
  if (codec == nullptr || (writer->sound = avcodec_alloc_context3(codec)) == nullptr)
    return false;
  AVCodecContext* sound = writer->sound;
  sound->sample_fmt = AV_SAMPLE_FMT_S16;
  sound->sample_rate = soundRate;
  av_channel_layout_default(&sound->ch_layout, 1);
  sound->bit_rate = SOUND_BIT_RATE;
  sound->time_base = AVRational{1, soundRate};
  sound->flags |= AV_CODEC_FLAG_BITEXACT;
  sound->thread_count = 1;
  // The encoder sets frame_size when it opens. A size of 0 would keep the loop in AddMovieSound
  // running for good.
  if (avcodec_open2(sound, codec, nullptr) < 0 || sound->frame_size <= 0)
    return false;
  writer->soundStream = avformat_new_stream(writer->format, nullptr);
  if (writer->soundStream == nullptr
      || avcodec_parameters_from_context(writer->soundStream->codecpar, sound) < 0)
    return false;
  writer->soundStream->time_base = sound->time_base;
  writer->soundFrame = av_frame_alloc();
  if (writer->soundFrame == nullptr)
    return false;
  writer->soundFrame->format = AV_SAMPLE_FMT_S16;
  writer->soundFrame->sample_rate = soundRate;
  writer->soundFrame->nb_samples = sound->frame_size;
  return av_channel_layout_copy(&writer->soundFrame->ch_layout, &sound->ch_layout) >= 0
         && av_frame_get_buffer(writer->soundFrame, 0) >= 0;
}

bool OpenMovieOutput(MovieWriter* writer, s32 framesPerSecond, s32 soundRate)
{
  if (avformat_alloc_output_context2(&writer->format, nullptr, "avi", nullptr) < 0
      || writer->format == nullptr)
    return false;
  u8* buffer = static_cast<u8*>(av_malloc(IO_BUFFER_BYTES));
  if (buffer == nullptr)
    return false;
  // The 1 makes the context writable, and writer is what both callbacks receive as opaque.
  writer->io = avio_alloc_context(buffer, IO_BUFFER_BYTES, 1, writer, nullptr, WriteMovieBytes,
                                  SeekMovieBytes);
  if (writer->io == nullptr) {
    // Without a context nobody else owns the buffer yet, so it is freed here.
    av_free(buffer);
    return false;
  }
  // Seekable: the muxer goes back to fill in the sizes and writes the index.
  writer->io->seekable = AVIO_SEEKABLE_NORMAL;
  writer->format->pb = writer->io;
  writer->format->flags |= AVFMT_FLAG_BITEXACT;
  writer->packet = av_packet_alloc();
  // Both streams must exist before the header is written, because the header describes them.
  if (writer->packet == nullptr || !OpenPictureEncoder(writer, framesPerSecond)
      || (soundRate != 0 && !OpenSoundEncoder(writer, soundRate)))
    return false;
  if (avformat_write_header(writer->format, nullptr) < 0)
    return false;
  writer->headerWritten = true;
  return true;
}

// Encodes one frame's worth of samples from the front of soundWaiting.
bool SendSoundFrame(MovieWriter* writer)
{
  AVFrame* frame = writer->soundFrame;
  const int samples = writer->sound->frame_size;
  // The encoder may still hold a reference to the previous contents; this gives the frame a buffer
  // of its own if so.
  if (av_frame_make_writable(frame) < 0)
    return false;
  std::memcpy(frame->data[0], writer->soundWaiting.data(), static_cast<size_t>(samples) * sizeof(s16));
  writer->soundWaiting.erase(writer->soundWaiting.begin(), writer->soundWaiting.begin() + samples);
  frame->pts = writer->samplesSent;
  writer->samplesSent += samples;
  return SendToEncoder(writer, writer->sound, writer->soundStream, frame);
}

// Order matters: the padded last sound frame goes before the sound drain, and both encoders are
// drained before the trailer, which completes the index and sizes.
bool FinishEncoding(MovieWriter* writer)
{
  if (writer->sound != nullptr) {
    if (!writer->soundWaiting.empty()) {   // the last frame is padded with silence
      writer->soundWaiting.resize(static_cast<size_t>(writer->sound->frame_size), 0);
      if (!SendSoundFrame(writer))
        return false;
    }
    if (!SendToEncoder(writer, writer->sound, writer->soundStream, nullptr))
      return false;
  }
  if (!SendToEncoder(writer, writer->video, writer->videoStream, nullptr))
    return false;
  if (av_write_trailer(writer->format) < 0)
    return false;
  // Pushes what is still in the io buffer into bytes; the error field then also shows a write that
  // failed earlier.
  avio_flush(writer->io);
  return writer->io->error == 0;
}

void FreeMovieWriter(MovieWriter* writer)
{
  sws_freeContext(writer->converter);
  av_frame_free(&writer->picture);
  av_frame_free(&writer->soundFrame);
  av_packet_free(&writer->packet);
  avcodec_free_context(&writer->video);
  avcodec_free_context(&writer->sound);
  avformat_free_context(writer->format);   // our own output stays ours to free
  if (writer->io != nullptr) {
    // Freed through the context, since the library may have replaced the buffer allocated at
    // opening.
    av_freep(&writer->io->buffer);
    avio_context_free(&writer->io);
  }
  delete writer;
}

}  // namespace

MovieWriter* BeginMovieFile(const char* path, s32 width, s32 height, s32 framesPerSecond, s32 soundRate)
{
  // Sides must be even because YUV420P stores colour at half the width and height.
  if (path == nullptr || width < MIN_SIDE || height < MIN_SIDE || width > MAX_SIDE
      || height > MAX_SIDE || width % 2 != 0 || height % 2 != 0 || framesPerSecond < 1
      || framesPerSecond > MAX_FRAMES_PER_SECOND || (soundRate != 0 && !IsSoundRate(soundRate)))
    return nullptr;
  MovieWriter* writer = new MovieWriter;
  writer->path = path;
  writer->width = width;
  writer->height = height;
  if (!OpenMovieOutput(writer, framesPerSecond, soundRate)) {
    FreeMovieWriter(writer);
    return nullptr;
  }
  return writer;
}

bool AddMoviePicture(MovieWriter* writer, const u16* pixels, s32 pitchBytes)
{
  // Bad arguments are refused without setting failed, so the caller can go on with a correct call.
  // A picture 320 wide needs a pitch of at least 640 bytes.
  if (writer == nullptr || writer->failed || pixels == nullptr || pitchBytes < writer->width * 2)
    return false;
  const uint8_t* source[4] = {reinterpret_cast<const uint8_t*>(pixels), nullptr, nullptr, nullptr};
  const int sourceStride[4] = {pitchBytes, 0, 0, 0};
  AVFrame* picture = writer->picture;
  if (av_frame_make_writable(picture) < 0
      || sws_scale(writer->converter, source, sourceStride, 0, writer->height, picture->data,
                   picture->linesize) != writer->height) {
    writer->failed = true;
    return false;
  }
  picture->pts = writer->picturesSent++;
  writer->failed = !SendToEncoder(writer, writer->video, writer->videoStream, picture);
  return !writer->failed;
}

bool AddMovieSound(MovieWriter* writer, const s16* samples, size_t count)
{
  if (writer == nullptr || writer->failed || writer->sound == nullptr || (samples == nullptr && count != 0))
    return false;
  writer->soundWaiting.insert(writer->soundWaiting.end(), samples, samples + count);
  // With a frame size of 1152, adding 3000 samples to an empty queue sends two frames and leaves
  // 696 waiting for the next call or the final padding.
  while (!writer->failed && writer->soundWaiting.size() >= static_cast<size_t>(writer->sound->frame_size))
    writer->failed = !SendSoundFrame(writer);
  return !writer->failed;
}

bool FinishMovieFile(MovieWriter* writer)
{
  if (writer == nullptr)
    return false;
  // The steps stop at the first failure, so ReplaceFile runs only on a completed movie with at
  // least one picture.
  const bool written = !writer->failed && writer->headerWritten && writer->picturesSent > 0
                       && FinishEncoding(writer)
                       && ReplaceFile(writer->path.c_str(), writer->bytes.data(), writer->bytes.size());
  FreeMovieWriter(writer);
  return written;
}

}  // namespace plat
