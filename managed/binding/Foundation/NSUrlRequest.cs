using System;

using Kestavo.Bridging;

namespace Foundation {
	[NativeClass ("NSURLRequest")]
	public class NSUrlRequest : NSObject {
		static readonly IntPtr url = Libobjc.sel_registerName ("URL");
		static readonly IntPtr absoluteString = Libobjc.sel_registerName ("absoluteString");
		static readonly IntPtr initWithString = Libobjc.sel_registerName ("initWithString:");
		static readonly IntPtr initWithURL = Libobjc.sel_registerName ("initWithURL:");

		protected internal NSUrlRequest (IntPtr handle)
			: base (handle)
		{
		}

		protected NSUrlRequest (IntPtr handle, bool alloced)
			: base (handle, alloced)
		{
		}

		// The request's URL as text, or null when it has none.
		public string Url {
			get {
				IntPtr nativeUrl = Messaging.IntPtr_objc_msgSend (Handle, url);
				return nativeUrl == IntPtr.Zero ? null : NSString.FromHandle (Messaging.IntPtr_objc_msgSend (nativeUrl, absoluteString));
			}
		}

		public static NSUrlRequest FromUrl (string address)
		{
			if (address == null)
				throw new ArgumentNullException (nameof (address));
			IntPtr text = NSString.CreateNative (address);
			IntPtr nativeUrl;
			try {
				nativeUrl = Messaging.IntPtr_objc_msgSend_IntPtr (
					Messaging.IntPtr_objc_msgSend (Libobjc.objc_getClass ("NSURL"), Selectors.Alloc), initWithString, text);
			} finally {
				NSString.ReleaseNative (text);
			}
			if (nativeUrl == IntPtr.Zero)
				throw new ArgumentException ($"'{address}' is not a URL.", nameof (address));
			try {
				IntPtr request = Messaging.IntPtr_objc_msgSend_IntPtr (
					Messaging.IntPtr_objc_msgSend (Libobjc.objc_getClass ("NSURLRequest"), Selectors.Alloc), initWithURL, nativeUrl);
				return new NSUrlRequest (request, true);
			} finally {
				Messaging.void_objc_msgSend (nativeUrl, Selectors.Release);
			}
		}
	}
}
