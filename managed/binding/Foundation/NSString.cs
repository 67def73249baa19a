using System;
using System.Runtime.InteropServices;
using System.Text;

using Kestavo.Bridging;

namespace Foundation {
	[NativeClass ("NSString")]
	public class NSString : NSObject {
		const ulong Utf8Encoding = 4;  // NSUTF8StringEncoding

		static readonly IntPtr initWithUTF8String = Libobjc.sel_registerName ("initWithUTF8String:");
		static readonly IntPtr lengthOfBytesUsingEncoding = Libobjc.sel_registerName ("lengthOfBytesUsingEncoding:");
		static readonly IntPtr getCStringMaxLengthEncoding = Libobjc.sel_registerName ("getCString:maxLength:encoding:");

		protected internal NSString (IntPtr handle)
			: base (handle)
		{
		}

		public NSString (string text)
			: base (NSObjectFlag.Empty)
		{
			if (text == null)
				throw new ArgumentNullException (nameof (text));
			IntPtr utf8 = Utf8.ToNative (text);
			try {
				InitializeWith (initWithUTF8String, utf8);
			} finally {
				Marshal.FreeHGlobal (utf8);
			}
		}

		// The text of a native string, copied without going through an autorelease pool.
		public static string FromHandle (IntPtr handle)
		{
			if (handle == IntPtr.Zero)
				return null;
			ulong length = Messaging.UIntPtr_objc_msgSend_UIntPtr (handle, lengthOfBytesUsingEncoding, new UIntPtr (Utf8Encoding)).ToUInt64 ();
			if (length == 0)
				return string.Empty;  // getCString:maxLength:encoding: answers NO for an empty string
			IntPtr buffer = Marshal.AllocHGlobal (new IntPtr ((long) length + 1));
			try {
				byte copied = Messaging.byte_objc_msgSend_IntPtr_UIntPtr_UIntPtr (handle, getCStringMaxLengthEncoding, buffer,
					new UIntPtr (length + 1), new UIntPtr (Utf8Encoding));
				if (copied == 0)
					return null;
				var bytes = new byte [length];
				Marshal.Copy (buffer, bytes, 0, (int) length);
				return Encoding.UTF8.GetString (bytes);
			} finally {
				Marshal.FreeHGlobal (buffer);
			}
		}

		// A new native string that the caller owns (release it with ReleaseNative); zero for null.
		public static IntPtr CreateNative (string text)
		{
			if (text == null)
				return IntPtr.Zero;
			IntPtr utf8 = Utf8.ToNative (text);
			try {
				IntPtr allocated = Messaging.IntPtr_objc_msgSend (Libobjc.objc_getClass ("NSString"), Selectors.Alloc);
				return Messaging.IntPtr_objc_msgSend_IntPtr (allocated, initWithUTF8String, utf8);
			} finally {
				Marshal.FreeHGlobal (utf8);
			}
		}

		public static void ReleaseNative (IntPtr handle)
		{
			if (handle != IntPtr.Zero)
				Messaging.void_objc_msgSend (handle, Selectors.Release);
		}

		public override string ToString ()
		{
			return FromHandle (Handle);
		}

		public static implicit operator string (NSString value)
		{
			return value == null ? null : FromHandle (value.Handle);
		}
	}
}
