using System;

using Foundation;
using Kestavo.Bridging;

namespace Kestavo {
	// Reads a native NSURL through its own accessors, as the web view does.
	public static class ToolkitUrl {
		static readonly IntPtr absoluteString = Libobjc.sel_registerName ("absoluteString");
		static readonly IntPtr scheme = Libobjc.sel_registerName ("scheme");
		static readonly IntPtr host = Libobjc.sel_registerName ("host");
		static readonly IntPtr path = Libobjc.sel_registerName ("path");
		static readonly IntPtr parameterString = Libobjc.sel_registerName ("parameterString");
		static readonly IntPtr query = Libobjc.sel_registerName ("query");
		static readonly IntPtr fragment = Libobjc.sel_registerName ("fragment");
		static readonly IntPtr user = Libobjc.sel_registerName ("user");
		static readonly IntPtr password = Libobjc.sel_registerName ("password");
		static readonly IntPtr port = Libobjc.sel_registerName ("port");
		static readonly IntPtr baseURL = Libobjc.sel_registerName ("baseURL");
		static readonly IntPtr isFileURL = Libobjc.sel_registerName ("isFileURL");
		static readonly IntPtr url = Libobjc.sel_registerName ("URL");

		// The reading of a request's URL, or null when it has none.
		public static UrlReading Read (NSUrlRequest request)
		{
			if (request == null)
				return null;
			return Read (Messaging.IntPtr_objc_msgSend (request.Handle, url));
		}

		public static UrlReading Read (IntPtr nativeUrl)
		{
			if (nativeUrl == IntPtr.Zero)
				return null;
			return new UrlReading {
				Text = Part (nativeUrl, absoluteString),
				Scheme = Part (nativeUrl, scheme),
				Host = Part (nativeUrl, host),
				Path = Part (nativeUrl, path),
				Parameters = Part (nativeUrl, parameterString),
				Query = Part (nativeUrl, query),
				Fragment = Part (nativeUrl, fragment),
				User = Part (nativeUrl, user),
				Password = Part (nativeUrl, password),
				HasPort = Messaging.IntPtr_objc_msgSend (nativeUrl, port) != IntPtr.Zero,
				IsRelative = Messaging.IntPtr_objc_msgSend (nativeUrl, baseURL) != IntPtr.Zero,
				IsFileUrl = (Messaging.UIntPtr_objc_msgSend (nativeUrl, isFileURL).ToUInt64 () & 0xff) != 0,
			};
		}

		static string Part (IntPtr nativeUrl, IntPtr selector)
		{
			return NSString.FromHandle (Messaging.IntPtr_objc_msgSend (nativeUrl, selector));
		}
	}
}
